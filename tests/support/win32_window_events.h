#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "win32/win32_api.h"

namespace answerbook::testing {

// What the program's message loop does with one message: the dialog
// manager's keys first, then the window's own handling.
inline void deliver(HWND window, MSG message) {
  if (::IsDialogMessageW(window, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

// Handles the thread's messages for a while, as the program's loop would.
inline void pump(HWND window, std::chrono::milliseconds time = std::chrono::milliseconds(50)) {
  const auto end = std::chrono::steady_clock::now() + time;
  do {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) deliver(window, message);
    ::Sleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

// A key pressed on the control with the focus, through the program's loop:
// WM_KEYDOWN, and the character it makes. `repeated` is a key held down.
inline void press(HWND window, UINT key, bool repeated = false) {
  MSG down{};
  down.hwnd = ::GetFocus();
  down.message = WM_KEYDOWN;
  down.wParam = key;
  down.lParam = 1 | (repeated ? (1L << 30) : 0);
  deliver(window, down);
  pump(window, std::chrono::milliseconds(20));
}

// Characters typed into the control with the focus, as the keyboard's
// WM_CHAR messages bring them.
inline void type(HWND window, std::wstring_view text) {
  for (wchar_t c : text) {
    MSG typed{};
    typed.hwnd = ::GetFocus();
    typed.message = WM_CHAR;
    typed.wParam = c;
    typed.lParam = 1;
    deliver(window, typed);
  }
  pump(window, std::chrono::milliseconds(10));
}

inline std::wstring textOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::wstring classOf(HWND control) {
  wchar_t name[64] = {};
  ::GetClassNameW(control, name, 64);
  return name;
}

// Puts a text on the clipboard, as copying it in another program does.
inline void copyText(HWND owner, std::wstring_view text) {
  ::OpenClipboard(owner);
  ::EmptyClipboard();
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* chars = static_cast<wchar_t*>(::GlobalLock(memory));
  text.copy(chars, text.size());
  chars[text.size()] = L'\0';
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_UNICODETEXT, memory);
  ::CloseClipboard();
}

}  // namespace answerbook::testing
