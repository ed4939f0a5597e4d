#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace answerbook {

// Gives the program's own widgets the accessible interfaces that screen
// readers need: the main window the role of a window, holding the
// announcer; the picture boxes the role of an image, described by what
// they show; the one-line boxes a text that Qt 6.4's own misreads
// (OneLineBoxAccessible). Installed once; every call after the first does
// nothing.
void installAccessibleInterfaces();

// Tells assistive technology, in a few words, what a button has just
// changed. It is an accessible object of its own under the window, with the
// role of a notification and what it says as its name: each message shows
// it anew, and screen readers read out a notification that is shown,
// wherever the focus is. It has no widget and takes no room in the window.
class Announcer : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window);

  // Shows `message` to assistive technology; an empty one says nothing.
  void say(const QString& message);
  // What was said last.
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace answerbook
