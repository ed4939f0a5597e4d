// Looks at the running answerbook.exe from outside, as a screen reader or a
// student's eyes would, under the same Windows (or Wine) session: the
// end-to-end tests under Wine click and read through it.
//
//   window_places layout      every control of "Form1", one line each, fields
//                             separated by tabs: its name in the control
//                             table, x, y, width, height in screen pixels
//   window_places accessible  every control's accessible name, role and
//                             description, as a screen reader gets them
//                             through Microsoft Active Accessibility
//   window_places focus       the name of the control that has the focus
//   window_places message     the text of the message box on the screen
//   window_places pixels NAME the pixels of a control's client area, one
//                             line of hexadecimal RGB values per row
//   window_places text NAME   the text a control holds, as a screen reader
//                             reads it, its line breaks as the control has them
//
// Each waits up to 20 seconds for what it reads and prints UTF-8. It exits
// with 1, saying why, when there is nothing to read.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/control_table.h"
#include "win32/control_ids.h"

namespace {

using answerbook::ControlLayout;
using answerbook::kControls;

void print(std::wstring_view text) {
  std::string bytes(static_cast<std::size_t>(
                        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                              nullptr, nullptr)),
                    '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "window_places: %s\n", why);
  std::exit(1);
}

template <typename Find>
HWND waitFor(Find&& find, const char* what) {
  for (int i = 0; i < 400; ++i) {
    if (const HWND found = find()) return found;
    ::Sleep(50);
  }
  fail(what);
}

HWND mainWindow() {
  return waitFor(
      [] {
        const HWND w = ::FindWindowW(nullptr, L"Form1");
        return w != nullptr && ::IsWindowVisible(w) ? w : nullptr;
      },
      "no window Form1 is shown");
}

HWND controlOf(HWND window, std::size_t row) { return ::GetDlgItem(window, answerbook::controlIdOf(row)); }

int layout() {
  const HWND window = mainWindow();
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    RECT r{};
    if (!::GetWindowRect(controlOf(window, row), &r)) fail("a control of the table is missing");
    print(wide(kControls[row].name) + L"\t" + std::to_wstring(r.left) + L"\t" + std::to_wstring(r.top) + L"\t" +
          std::to_wstring(r.right - r.left) + L"\t" + std::to_wstring(r.bottom - r.top) + L"\n");
  }
  return 0;
}

std::wstring roleName(long role) {
  wchar_t text[128] = {};
  ::GetRoleTextW(static_cast<DWORD>(role), text, 128);
  return text;
}

int accessible() {
  const HWND window = mainWindow();
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(controlOf(window, row), OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
      fail("a control has no accessible object");
    }
    BSTR name = nullptr;
    BSTR description = nullptr;
    VARIANT role;
    ::VariantInit(&role);
    object->get_accName(self, &name);
    object->get_accDescription(self, &description);
    object->get_accRole(self, &role);
    print(wide(kControls[row].name) + L"\t" + (name != nullptr ? name : L"") + L"\t" +
          (role.vt == VT_I4 ? roleName(role.lVal) : L"") + L"\t" + (description != nullptr ? description : L"") +
          L"\n");
    ::SysFreeString(name);
    ::SysFreeString(description);
    object->Release();
  }
  return 0;
}

int focus() {
  const HWND window = mainWindow();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  for (int i = 0; i < 400; ++i) {
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus != nullptr) {
      for (std::size_t row = 0; row < kControls.size(); ++row) {
        if (controlOf(window, row) == info.hwndFocus) {
          print(wide(kControls[row].name) + L"\n");
          return 0;
        }
      }
    }
    ::Sleep(50);
  }
  fail("no control of Form1 has the focus");
}

int message() {
  const HWND box = waitFor(
      [] {
        const HWND w = ::FindWindowW(L"#32770", L"answerbook");
        return w != nullptr && ::IsWindowVisible(w) && ::GetDlgItem(w, 0xFFFF) != nullptr ? w : nullptr;
      },
      "no message box is shown");
  const HWND text = ::GetDlgItem(box, 0xFFFF);
  std::wstring shown(static_cast<std::size_t>(::GetWindowTextLengthW(text)) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(::GetWindowTextW(text, shown.data(), static_cast<int>(shown.size()))));
  print(shown);
  return 0;
}

int text(std::string_view name) {
  const HWND window = mainWindow();
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].name != name) continue;
    const HWND control = controlOf(window, row);
    // Asked across the processes: the control answers from its own thread.
    const auto length = static_cast<std::size_t>(::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring held(length + 1, L'\0');
    held.resize(static_cast<std::size_t>(
        ::SendMessageW(control, WM_GETTEXT, held.size(), reinterpret_cast<LPARAM>(held.data()))));
    print(held);
    return 0;
  }
  fail("no such control");
}

int pixels(std::string_view name) {
  const HWND window = mainWindow();
  for (std::size_t row = 0; row < kControls.size(); ++row) {
    if (kControls[row].name != name) continue;
    const HWND control = controlOf(window, row);
    RECT r{};
    ::GetClientRect(control, &r);
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    // What the screen shows there, as a student sees it.
    const HDC screen = ::GetDC(nullptr);
    std::wstring out;
    for (int y = 0; y < r.bottom; ++y) {
      for (int x = 0; x < r.right; ++x) {
        const COLORREF c = ::GetPixel(screen, origin.x + x, origin.y + y);
        wchar_t hex[8];
        std::swprintf(hex, 8, L"%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
        out += hex;
        out += x + 1 < r.right ? L" " : L"\n";
      }
    }
    ::ReleaseDC(nullptr, screen);
    print(out);
    return 0;
  }
  fail("no such control");
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in LF, as the scripts that read them expect.
  _setmode(_fileno(stdout), _O_BINARY);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "layout") return layout();
  if (what == "accessible") return accessible();
  if (what == "focus") return focus();
  if (what == "message") return message();
  if (what == "pixels" && argc > 2) return pixels(argv[2]);
  if (what == "text" && argc > 2) return text(argv[2]);
  fail("usage: window_places layout|accessible|focus|message|pixels NAME|text NAME");
}
