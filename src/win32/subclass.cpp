/*
 * Swaps a control's window procedure for the program's and keeps the control's own in a window
 * property, through which callControl reaches it; at WM_NCDESTROY the own procedure goes back in
 * and the property is removed.
 */
#include "win32/subclass.h"

namespace answerbook {
namespace {

constexpr wchar_t kOwnProcedure[] = L"answerbook.control-procedure";

}  // namespace

void subclass(HWND control, WNDPROC proc) {
  const auto own = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  ::SetPropW(control, kOwnProcedure, reinterpret_cast<HANDLE>(own));
}

LRESULT callControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto own = reinterpret_cast<WNDPROC>(::GetPropW(control, kOwnProcedure));
  if (message == WM_NCDESTROY) {
    // The control's own procedure back, for the last messages it gets.
    ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    ::RemovePropW(control, kOwnProcedure);
  }
  // `own` was read before the property was removed, so this last message still reaches the
  // control.
  return ::CallWindowProcW(own, control, message, wParam, lParam);
}

}  // namespace answerbook
