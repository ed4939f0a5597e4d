#include "window/application.h"

#include <QApplication>

#include "form/form.h"
#include "host/host_draft_store.h"
#include "host/host_file_system.h"
#include "host/system_clock.h"
#include "platform/random.h"
#include "ui/control_table.h"
#include "window/main_window.h"
#include "window/qt_desktop.h"
#include "window/qt_dialogs.h"
#include "window/session_bus.h"

namespace answerbook {

int runApplication(int argc, char** argv) {
  avoidStartingASessionBus();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("answerbook"));
  // Lets the desktop match the window with the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("answerbook"));
  // Closing the main window ends the program through the form, not through
  // Qt's last-window rule, so that the end is the same whatever causes it.
  QApplication::setQuitOnLastWindowClosed(false);

  QtDialogs dialogs;
  const std::unique_ptr<FileSystem> files = makeHostFileSystem();
  SystemClock clock;
  StandardRandom random;
  QtDesktop desktop;
  // Outlives the form: what it was handed is written before the program ends.
  const std::unique_ptr<DraftStore> drafts = makeHostDraftStore();

  MainWindow window;
  Form form(Platform{dialogs, *files, clock, random, desktop, *drafts}, window.controls());
  window.attach(&form);

  form.handle(kLoad);
  if (form.ended()) return 0;
  window.show();
  // Active from the start, also where no window manager gives it the focus:
  // its controls then have the focus that screen readers follow.
  window.activateWindow();
  QApplication::exec();
  return 0;
}

}  // namespace answerbook
