/*
 * Makes the process per-monitor DPI aware and measures windows and fonts at a given dpi. The newer
 * user32 functions are called through GetProcAddress where they exist, with the system-wide calls
 * as fallbacks where they do not.
 */
#include "win32/dpi.h"

#include <cmath>
#include <string>

namespace answerbook {
namespace {

template <typename Function>
Function user32(const char* name) {
  // The export of the already loaded user32, or null where this Windows lacks it; every caller
  // tests for null before calling.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE, which
// older SDKs lack.
const HANDLE kPerMonitor[] = {reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)),
                              reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3))};

}  // namespace

void becomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  // A manifest that says the same wins: the call then fails and changes nothing.
  if (const auto setContext = user32<SetContext>("SetProcessDpiAwarenessContext")) {
    // V2 is tried first, then the first per-monitor version. ERROR_ACCESS_DENIED means the
    // awareness was already set, and that setting stands.
    for (const HANDLE context : kPerMonitor) {
      if (setContext(context) || ::GetLastError() == ERROR_ACCESS_DENIED) return;
    }
  }
  ::SetProcessDPIAware();
}

UINT dpiOf(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  if (const auto forWindow = user32<GetDpiForWindow>("GetDpiForWindow")) {
    // A result of 0 means the window gave no dpi, and the screen's dpi is asked instead.
    if (const UINT dpi = forWindow(window)) return dpi;
  }
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // USER_DEFAULT_SCREEN_DPI, which is 96, is used when the device reports nothing usable.
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

SIZE windowSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, client.cx, client.cy};
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  if (const auto adjust = user32<AdjustForDpi>("AdjustWindowRectExForDpi")) {
    adjust(&r, style, FALSE, exStyle, dpi);
  } else {
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return {r.right - r.left, r.bottom - r.top};
}

HFONT createFont(std::string_view family, double points, UINT dpi) {
  const std::wstring face(family.begin(), family.end());
  // Points to pixels: 12 points at 144 dpi is 12 × 144 / 72 = 24. The minus sign asks for that
  // character height rather than the cell height.
  const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
  return ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
}

}  // namespace answerbook
