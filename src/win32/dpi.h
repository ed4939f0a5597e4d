#pragma once

#include <string_view>

#include "win32/win32_api.h"

namespace answerbook {

// The window measures in twips and turns them into the pixels of the
// monitor it is on (ui/twips.h), so that it is as large in inches on every
// screen, and again when it moves to a monitor of another dpi. Windows 10
// from 1703 on tells each window its monitor's dpi (per monitor, version 2);
// older Windows the main screen's only. Each function is looked up when it
// is called, so the program runs where Windows lacks it.

// Asks Windows for the dpi of each monitor, before the first window.
void becomeDpiAware();

// The dpi of the monitor the window is on.
UINT dpiOf(HWND window);

// The size of a window whose client area has the given size at a dpi.
SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// A font of the control table at a dpi: normal weight, Western characters.
HFONT createFont(std::string_view family, double points, UINT dpi);

}  // namespace answerbook
