#pragma once

#include "win32/win32_api.h"

namespace answerbook {

// Enter and the keypad's Enter press a push button that has the focus, as
// Space does, also in a window that is no dialog; a key held down presses it
// once: one recording, one line.
void pressWithEnter(HWND button);

}  // namespace answerbook
