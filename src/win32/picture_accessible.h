#pragma once

#include "win32/win32_api.h"

namespace answerbook {

// What a picture box answers to WM_GETOBJECT for its client area: the
// system's own accessible object of the window, with the box's name, the
// role of a graphic and the description of what it shows, made when a
// screen reader asks. 0 when the system has no accessible object to give.
LRESULT pictureAccessibleResult(HWND box, WPARAM wParam);

}  // namespace answerbook
