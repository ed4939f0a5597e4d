/*
 * Puts pictures on and takes them off the system clipboard through the picture conversions, and
 * ends the program through Qt's application statics.
 */
#include "window/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "window/qt_picture.h"

namespace answerbook {

void QtDesktop::putClipboardPicture(const Picture& picture) {
  QGuiApplication::clipboard()->setImage(toQImage(picture));
}

Picture QtDesktop::clipboardPicture() { return fromQImage(QGuiApplication::clipboard()->image()); }

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::endProcess() {
  // Every window is hidden at once, since exit(0) only takes effect once control is back in the
  // event loop.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}

}  // namespace answerbook
