#pragma once

#include "platform/desktop.h"
#include "win32/win32_api.h"

namespace answerbook {

// The desktop through Windows: the clipboard, which carries a picture as a
// device-independent bitmap (CF_DIB), the system's default sound, and the
// end of the program's message loop.
class Win32Desktop : public Desktop {
 public:
  void putClipboardPicture(const Picture& picture) override;
  Picture clipboardPicture() override;
  void beep() override;
  void endProcess() override;

  // The main window: it owns what the program puts on the clipboard, and it
  // disappears at the end.
  void setWindow(HWND window) { window_ = window; }

 private:
  HWND window_ = nullptr;
};

}  // namespace answerbook
