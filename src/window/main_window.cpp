#include "window/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>
#include <utility>

#include "form/form.h"
#include "ui/announcements.h"
#include "ui/control_table.h"
#include "ui/twips.h"
#include "window/accessibility.h"
#include "window/caption_button.h"
#include "window/picture_box_widget.h"
#include "window/qt_text.h"
#include "window/text_box_adapter.h"
#include "window/text_entry.h"

namespace answerbook {

class MainWindow::TimerAdapter : public Timer {
 public:
  explicit TimerAdapter(QTimer& timer) : timer_(timer) {}
  void setEnabled(bool enabled) override {
    // Enabling a running timer leaves it running: there is only ever one.
    if (enabled && !timer_.isActive()) timer_.start();
    if (!enabled) timer_.stop();
  }
  bool enabled() const override { return timer_.isActive(); }

 private:
  QTimer& timer_;
};

namespace {

QString qs(std::string_view text) { return toQString(text); }

}  // namespace

QRect MainWindow::twipsToPixels(int left, int top, int width, int height) const {
  // Qt 6 measures widgets in device-independent pixels and gives their
  // logical dpi in the same unit (96 on a screen it scales by 2 from 192):
  // the window is as large in inches on every screen, and Qt alone turns
  // it into the screen's own pixels.
  const PixelRect r = answerbook::twipsToPixels(left, top, width, height, logicalDpiX(), logicalDpiY());
  return QRect(r.x, r.y, r.width, r.height);
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  installAccessibleInterfaces();
  setObjectName(qs(kWindowName));
  setWindowTitle(qs(kWindowCaption));
  resize(twipsToPixels(0, 0, kClientWidthTwips, kClientHeightTwips).size());

  for (const auto& [timer, layout] : {std::pair{&timer_, &kTimer}, std::pair{&draftTimer_, &kDraftTimer}}) {
    timer->setObjectName(qs(layout->name));
    timer->setInterval(layout->intervalMs);
    timer->setSingleShot(layout->oneShot);
    timer->setTimerType(Qt::PreciseTimer);
  }
  // A session manager asks the program to save its work before it ends the
  // session, and may then close the window: that close is not the student's.
  if (qGuiApp != nullptr) {
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { sessionEnding(); });
  }

  buildControls();
  questionBox_ = std::make_unique<TextBoxAdapter>(question_);
  answerBox_ = std::make_unique<TextBoxAdapter>(answer_);
  timerAdapter_ = std::make_unique<TimerAdapter>(timer_);
  draftTimerAdapter_ = std::make_unique<TimerAdapter>(draftTimer_);
  announcer_ = new Announcer(this);
  wireEvents();
  question_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
  // The layout was made for a small sans-serif face; at the desktop's usual
  // size the captions would not fit their controls.
  QFont controlFont(qs(kControlFontFamily));
  controlFont.setPointSizeF(kControlFontPoints);
  setFont(controlFont);
  QFont boxFont(qs(kTextBoxFontFamily));
  boxFont.setPointSizeF(kTextBoxFontPoints);
  boxFont.setWeight(QFont::Normal);

  QWidget* previous = nullptr;
  for (const ControlLayout& layout : kControls) {
    QWidget* widget = nullptr;
    switch (layout.kind) {
      case ControlKind::Button:
        widget = new CaptionButton(qs(layout.caption), this);
        break;
      case ControlKind::MultiLineTextBox: {
        auto* edit = new LargeTextBox(this);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setTabChangesFocus(true);
        edit->setFont(boxFont);
        edit->setPlainText(qs(layout.caption));
        widget = edit;
        break;
      }
      case ControlKind::TextBox: {
        auto* box = new OneLineBox(qs(layout.caption), this);
        box->setMaxLength(std::numeric_limits<int>::max());  // no maximum length, as Qt's 32,767 would be
        widget = box;
        break;
      }
      case ControlKind::Label: {
        auto* label = new QLabel(qs(layout.caption), this);
        // Labels tall enough for two lines wrap their caption; the one-line
        // labels keep theirs whole.
        label->setWordWrap(layout.height >= 2 * kOneLineLabelTwips);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
      }
      case ControlKind::PictureBox:
        widget = new PictureBoxWidget(this);
        break;
      case ControlKind::ListBox:
        widget = new QListWidget(this);
        break;
    }
    widget->setObjectName(qs(layout.name));
    widget->setAccessibleName(qs(accessibleNameOf(layout)));
    widget->setAccessibleDescription(qs(layout.accessibility.description));
    widget->setGeometry(twipsToPixels(layout.left, layout.top, layout.width, layout.height));
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previous != nullptr) setTabOrder(previous, widget);
      previous = widget;
    }
    controls_.emplace(std::string(layout.name), widget);
  }
  // A label lies beneath the boxes and buttons it overlaps, so that a click
  // on them reaches them ("# sentences previous" reaches into its box). Only
  // such a label moves: the stacking order is also the order in which screen
  // readers list the controls. Controls are stacked in table order, so
  // going under the first one it overlaps takes it under all of them.
  for (const ControlLayout& label : kControls) {
    if (label.kind != ControlKind::Label) continue;
    QWidget* labelWidget = &controlAs<QWidget>(label.name);
    for (const ControlLayout& other : kControls) {
      QWidget* otherWidget = &controlAs<QWidget>(other.name);
      if (other.kind != ControlKind::Label && labelWidget->geometry().intersects(otherWidget->geometry())) {
        labelWidget->stackUnder(otherWidget);
        break;
      }
    }
  }
  // A label labels its control for assistive technology and hands it the
  // focus; every control exists by now, wherever it stands in the table.
  for (const ControlLayout& layout : kControls) {
    const std::string_view labelled = layout.accessibility.labels;
    if (!labelled.empty()) controlAs<QLabel>(layout.name).setBuddy(&controlAs<QWidget>(labelled));
  }
  question_ = &controlAs<QPlainTextEdit>("txt_question");
  answer_ = &controlAs<QPlainTextEdit>("txt_answer");
  picture1_ = &controlAs<PictureBoxWidget>("Picture1");
  picture2_ = &controlAs<PictureBoxWidget>("Picture2");
}

void MainWindow::wireEvents() {
  for (const ControlLayout& layout : kControls) {
    if (layout.click.handler == nullptr) continue;
    connect(&controlAs<QPushButton>(layout.name), &QPushButton::clicked, this,
            [this, &layout] { handleClick(layout); });
  }
  // The student's changes to a large box; the operations' own do not count.
  for (const ControlLayout& layout : kControls) {
    if (layout.change.handler == nullptr) continue;
    TextBoxAdapter* box = layout.name == "txt_answer" ? answerBox_.get()
                          : layout.name == "txt_question" ? questionBox_.get()
                                                          : nullptr;
    if (box == nullptr) throw std::logic_error("no change event for " + std::string(layout.name));
    box->onEdited([this, &layout] {
      if (form_ != nullptr) form_->handle(layout.change);
    });
  }
  for (const auto& [timer, layout] : {std::pair{&timer_, &kTimer}, std::pair{&draftTimer_, &kDraftTimer}}) {
    connect(timer, &QTimer::timeout, this, [this, layout] {
      if (form_ != nullptr) form_->handle(layout->tick);
    });
  }
}

void MainWindow::handleClick(const ControlLayout& button) {
  if (form_ == nullptr) return;
  const EventReport report = form_->handle(button.click);
  if (form_->ended()) return;
  announcer_->say(qs(announcementOf(report)));
}

Controls MainWindow::controls() {
  return Controls{*questionBox_, *answerBox_, *picture1_, *picture2_, *timerAdapter_, *draftTimerAdapter_};
}

void MainWindow::attach(Form* form) { form_ = form; }

QWidget* MainWindow::control(std::string_view name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (form_ == nullptr) return;
  if (sessionEnding_) {
    form_->close();
  } else {
    form_->handle(kClose);
  }
}

}  // namespace answerbook
