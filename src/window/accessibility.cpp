#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>

#include "window/main_window.h"
#include "window/one_line_box_accessible.h"
#include "window/picture_box_widget.h"
#include "window/text_entry.h"

namespace answerbook {
namespace {

Announcer* announcerOf(const QWidget* window) {
  return window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
}

// The main window: a window (a plain top-level widget would be a mere
// filler), with the announcer after its controls.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return QAccessibleWidget::childCount() + (announcer() != nullptr ? 1 : 0); }

  QAccessibleInterface* child(int index) const override {
    if (announcer() != nullptr && index == QAccessibleWidget::childCount()) {
      return QAccessible::queryAccessibleInterface(announcer());
    }
    return QAccessibleWidget::child(index);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child != nullptr && announcer() != nullptr && child->object() == announcer()) {
      return QAccessibleWidget::childCount();
    }
    return QAccessibleWidget::indexOfChild(child);
  }

 private:
  Announcer* announcer() const { return announcerOf(widget()); }
};

// A picture box: an image, described by what it shows. The description is
// made when it is asked for, so the circle timer's ticks cost nothing more.
class PictureBoxAccessible : public QAccessibleWidget {
 public:
  explicit PictureBoxAccessible(PictureBoxWidget* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<const PictureBoxWidget*>(widget())->description();
    return QAccessibleWidget::text(t);
  }
};

class AnnouncerAccessible : public QAccessibleObject {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const Announcer*>(object())->message() : QString();
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    // Shown while it has something to say, and only as long as its window is.
    const auto* window = static_cast<const QWidget*>(object()->parent());
    s.invisible = static_cast<const Announcer*>(object())->message().isEmpty() || !window->isVisible();
    s.readOnly = true;
    return s;
  }
};

QAccessibleInterface* programInterfaces(const QString& className, QObject* object) {
  if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
    return new WindowAccessible(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String(PictureBoxWidget::staticMetaObject.className())) {
    return new PictureBoxAccessible(static_cast<PictureBoxWidget*>(object));
  }
  if (className == QLatin1String(OneLineBox::staticMetaObject.className())) {
    return new OneLineBoxAccessible(static_cast<OneLineBox*>(object));
  }
  if (className == QLatin1String(Announcer::staticMetaObject.className())) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(programInterfaces);
    return true;
  }();
  (void)installed;
}

Announcer::Announcer(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("announcer")); }

void Announcer::say(const QString& message) {
  if (message.isEmpty()) return;
  // Named anew (which also clears what readers keep of the old name), then
  // shown: readers read out a notification when it is shown, even when it
  // says what it said before. It is never hidden in between, since some
  // readers read out a notification that is hidden as well.
  message_ = message;
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace answerbook
