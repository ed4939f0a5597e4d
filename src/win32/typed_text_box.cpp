#include "win32/typed_text_box.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <imm.h>

#include "win32/subclass.h"
#include "win32/wide_text.h"

namespace answerbook {
namespace {

constexpr wchar_t kProgramChange[] = L"answerbook.program-change";

bool programChange(HWND edit) { return ::GetPropW(edit, kProgramChange) != nullptr; }

// How far before the text that arrived its conversion looks: far enough for
// an exponent written after a caret that a superscript continues, and for
// the letter a combining mark belongs to.
constexpr std::size_t kContext = 64;

struct Selection {
  std::size_t start = 0;
  std::size_t end = 0;
};

Selection selectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {std::min(start, end), std::max(start, end)};
}

std::size_t lengthOf(HWND edit) { return static_cast<std::size_t>(::GetWindowTextLengthW(edit)); }

std::wstring textOf(HWND edit) {
  std::wstring text(lengthOf(edit) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool oneLine(HWND edit) { return (::GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) == 0; }

void select(HWND edit, std::size_t from, std::size_t to) {
  ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
}

// Converts the text between `from` and `to`, which has just arrived, with
// the context before it within its line; the caret goes behind it. Only the
// characters that differ are replaced, as one edit that undo takes back.
void settle(HWND edit, std::size_t from, std::size_t to) {
  const std::wstring text = textOf(edit);
  to = std::min(to, text.size());
  from = std::min(from, to);
  std::size_t start = from;
  while (start > 0 && from - start < kContext && text[start - 1] != L'\r' && text[start - 1] != L'\n') --start;
  const std::wstring_view arrived = std::wstring_view(text).substr(start, to - start);
  const std::wstring shown = oneLine(edit) ? shownAsOneLine(arrived) : shownAsRecorded(arrived);
  if (shown == arrived) return;

  std::size_t head = 0;
  while (head < arrived.size() && head < shown.size() && arrived[head] == shown[head]) ++head;
  std::size_t tail = 0;
  while (tail < arrived.size() - head && tail < shown.size() - head &&
         arrived[arrived.size() - 1 - tail] == shown[shown.size() - 1 - tail]) {
    ++tail;
  }
  const std::wstring replacement = shown.substr(head, shown.size() - head - tail);
  const ProgramChange converting(edit);
  select(edit, start + head, start + arrived.size() - tail);
  ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
  select(edit, start + shown.size(), start + shown.size());
}

// Runs the control's own handling of a message that may put text in at the
// selection, then converts what it put there.
template <typename Handle>
LRESULT receiveAtSelection(HWND edit, Handle&& handle) {
  const Selection before = selectionOf(edit);
  const std::size_t kept = lengthOf(edit) - (before.end - before.start);
  const LRESULT result = handle();
  const std::size_t after = lengthOf(edit);
  if (after > kept) settle(edit, before.start, before.start + (after - kept));
  return result;
}

std::wstring clipboardText(HWND owner) {
  std::wstring text;
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(owner)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text.assign(chars, ::wcsnlen(chars, ::GlobalSize(data) / sizeof(wchar_t)));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

// The clipboard's text at the selection, whole also in a one-line box (the
// control's own paste would keep only the first line there).
LRESULT paste(HWND edit) {
  if ((::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0) return 0;
  const std::wstring text = clipboardText(edit);
  if (text.empty()) return 0;
  return receiveAtSelection(edit, [&] {
    const ProgramChange pasting(edit);
    return ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  });
}

bool pressed(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// Keys the control puts in as they are: plain ASCII, Enter, Tab, Backspace.
bool keptAsTyped(WPARAM c) { return (c >= 0x20 && c < 0x7F) || c == L'\r' || c == L'\t' || c == L'\b'; }

bool highSurrogate(WPARAM c) { return c >= 0xD800 && c < 0xDC00; }

constexpr WPARAM kCtrlV = 0x16;
constexpr WPARAM kEscape = 0x1B;

LRESULT CALLBACK typedTextProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto own = [&] { return callControl(edit, message, wParam, lParam); };
  switch (message) {
    case WM_CHAR:
      if (wParam == kCtrlV) return paste(edit);
      if (wParam == kEscape && !oneLine(edit)) return 0;
      // The first half of a character beyond the first 65,536 waits for its
      // second half: converted alone it would be no character at all.
      if (keptAsTyped(wParam) || highSurrogate(wParam)) return own();
      return receiveAtSelection(edit, own);
    case WM_IME_CHAR:
    case WM_UNICHAR:
      return receiveAtSelection(edit, own);
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && !oneLine(edit)) return 0;
      if (wParam == VK_INSERT && pressed(VK_SHIFT) && !pressed(VK_CONTROL)) return paste(edit);
      return own();
    case WM_PASTE:
      return paste(edit);
    case WM_CONTEXTMENU:
      // Its Paste and Undo put text in; it may also only copy or delete.
      return receiveAtSelection(edit, own);
    case WM_UNDO:
    case EM_UNDO: {
      // Undo selects what it brought back.
      const LRESULT result = own();
      const Selection back = selectionOf(edit);
      if (back.end > back.start) settle(edit, back.start, back.end);
      return result;
    }
    case EM_REPLACESEL:
      if (programChange(edit)) return own();
      return receiveAtSelection(edit, own);
    case WM_SETTEXT: {
      if (programChange(edit)) return own();
      const LRESULT result = own();
      settle(edit, 0, lengthOf(edit));
      ::SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
      // A multi-line edit control tells its window of no text set this
      // way; the window must hear of it as of any other change.
      if (!oneLine(edit)) {
        ::SendMessageW(::GetParent(edit), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), EN_CHANGE),
                       reinterpret_cast<LPARAM>(edit));
      }
      return result;
    }
    case WM_IME_COMPOSITION: {
      const LRESULT result = own();
      // What the input method composed lies just before the caret.
      if ((lParam & GCS_RESULTSTR) != 0) {
        const std::size_t caret = selectionOf(edit).end;
        settle(edit, caret - std::min(caret, kContext), caret);
      }
      return result;
    }
    default:
      return own();
  }
}

}  // namespace

void convertArrivingText(HWND edit) { subclass(edit, typedTextProc); }

ProgramChange::ProgramChange(HWND edit) : edit_(edit), outer_(!programChange(edit)) {
  if (outer_) ::SetPropW(edit_, kProgramChange, reinterpret_cast<HANDLE>(1));
}

ProgramChange::~ProgramChange() {
  if (outer_) ::RemovePropW(edit_, kProgramChange);
}

}  // namespace answerbook
