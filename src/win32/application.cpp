#include "win32/application.h"

#include <objbase.h>

#include "form/form.h"
#include "host/host_draft_store.h"
#include "host/host_file_system.h"
#include "host/system_clock.h"
#include "platform/random.h"
#include "ui/control_table.h"
#include "win32/dpi.h"
#include "win32/main_window.h"
#include "win32/win32_desktop.h"
#include "win32/win32_dialogs.h"

namespace answerbook {
namespace {

// The thread's messages until the program ends. The dialog manager's
// keyboard handling gives the window Tab and Shift+Tab through its controls
// in the order they were made.
int runMessageLoop(HWND window) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

// Screen readers reach the picture boxes and the announcements through COM.
struct Com {
  Com() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
  ~Com() { ::CoUninitialize(); }
};

}  // namespace

int runApplication() {
  becomeDpiAware();
  const Com com;

  Win32Dialogs dialogs;
  const std::unique_ptr<FileSystem> files = makeHostFileSystem();
  SystemClock clock;
  StandardRandom random;
  Win32Desktop desktop;
  // Outlives the form: what it was handed is written before the program ends.
  const std::unique_ptr<DraftStore> drafts = makeHostDraftStore();

  MainWindow window;
  desktop.setWindow(window.handle());
  dialogs.setOwner(window.handle());
  Form form(Platform{dialogs, *files, clock, random, desktop, *drafts}, window.controls());
  window.attach(&form);

  form.handle(kLoad);
  if (form.ended()) return 0;
  window.show();
  return runMessageLoop(window.handle());
}

}  // namespace answerbook
