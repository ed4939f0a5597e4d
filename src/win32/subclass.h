#pragma once

#include "win32/win32_api.h"

namespace answerbook {

// Puts `proc` in front of a standard control's own window procedure, so the
// window handles a few of the control's messages itself. `proc` hands every
// other message on with callControl(). One such procedure per control.
void subclass(HWND control, WNDPROC proc);

// The control's own handling of a message.
LRESULT callControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace answerbook
