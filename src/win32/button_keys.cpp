/*
 * Gives a push button Enter as a second press key: the dialog manager is told the button wants
 * Enter, and an unrepeated Enter without Shift, Ctrl or Alt sends the parent the same BN_CLICKED
 * command a click does. The carriage-return character Enter produces is swallowed.
 */
#include "win32/button_keys.h"

#include "win32/subclass.h"

namespace answerbook {
namespace {

bool pressed(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // The dialog manager would take Enter for a default button that the
      // window does not have.
      LRESULT code = callControl(button, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        // Bit 30 of lParam is set when the key was already down, so auto-repeat clicks nothing.
        // Repeats and modified Enters still return 0, so the button itself never gets an Enter
        // keydown.
        const bool repeated = (lParam & (1L << 30)) != 0;
        if (!repeated && !pressed(VK_SHIFT) && !pressed(VK_CONTROL) && !pressed(VK_MENU)) {
          ::SendMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        }
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r') return 0;
      break;
    default:
      break;
  }
  return callControl(button, message, wParam, lParam);
}

}  // namespace

void pressWithEnter(HWND button) { subclass(button, buttonProc); }

}  // namespace answerbook
