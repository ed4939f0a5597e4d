#pragma once

#include "platform/dialogs.h"
#include "win32/win32_api.h"

namespace answerbook {

// The modal boxes as Windows' own: the input box a dialog made in memory
// (the prompt, a one-line field, OK and Cancel; Enter is OK, Escape is
// Cancel), the message box and the error box MessageBoxW with OK only. They
// carry the program's name as their title, and belong to the main window
// once it is shown, which they keep from clicks while they are open.
class Win32Dialogs : public Dialogs {
 public:
  std::string inputBox(const std::string& prompt) override;
  void messageBox(const std::string& text) override;
  void errorBox(const RunError& error) override;

  // The window the boxes belong to while it is shown.
  void setOwner(HWND window) { owner_ = window; }

  static constexpr const wchar_t* kTitle = L"answerbook";
  // The input box's controls.
  static constexpr int kPromptId = 100;
  static constexpr int kFieldId = 101;

 private:
  HWND owner() const;

  HWND owner_ = nullptr;
};

}  // namespace answerbook
