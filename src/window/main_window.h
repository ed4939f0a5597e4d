#pragma once

#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/controls.h"

class QPlainTextEdit;

namespace answerbook {

class Announcer;
class Form;
class PictureBoxWidget;
class TextBoxAdapter;
struct ControlLayout;

// The one window of the program, "Form1": it builds the controls of the
// control table, hands the ones that operations use to the form, and
// forwards the clicks of the buttons the table wires, the timer's ticks and
// its close box to the form.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The controls that the program's operations read and change.
  Controls controls();

  // From now on events go to `form`.
  void attach(Form* form);

  // A control by its name ("txt_question", "txt_parameter(2)"), or nullptr.
  QWidget* control(std::string_view name) const;
  // A control by its name as the widget class it must be; a name the window
  // does not have, or a control of another class, is a fault of the
  // program's own and throws std::logic_error.
  template <typename Widget>
  Widget& controlAs(std::string_view name) const {
    auto* widget = qobject_cast<Widget*>(control(name));
    if (widget == nullptr) throw std::logic_error("no control " + std::string(name) + " of the expected class");
    return *widget;
  }
  QTimer& timer() { return timer_; }
  QTimer& draftTimer() { return draftTimer_; }
  // What the window last told assistive technology a click changed.
  const Announcer& announcer() const { return *announcer_; }

  // A rectangle in twips to the window's pixels at its screen's logical dpi.
  QRect twipsToPixels(int left, int top, int width, int height) const;

  // The desktop session is ending (the session manager asked the program
  // to save its work): a close from now on is the session's, not the
  // student's, and keeps the answer being typed for the next start.
  void sessionEnding() { sessionEnding_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class TimerAdapter;

  void buildControls();
  void wireEvents();
  // Runs a click's handler and tells assistive technology what it reported.
  void handleClick(const ControlLayout& button);

  Form* form_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> controls_;
  QPlainTextEdit* question_ = nullptr;
  QPlainTextEdit* answer_ = nullptr;
  PictureBoxWidget* picture1_ = nullptr;
  PictureBoxWidget* picture2_ = nullptr;
  QTimer timer_;
  QTimer draftTimer_;
  std::unique_ptr<TextBoxAdapter> questionBox_;
  std::unique_ptr<TextBoxAdapter> answerBox_;
  std::unique_ptr<TimerAdapter> timerAdapter_;
  std::unique_ptr<TimerAdapter> draftTimerAdapter_;
  bool sessionEnding_ = false;
  Announcer* announcer_ = nullptr;
};

}  // namespace answerbook
