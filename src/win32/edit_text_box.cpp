#include "win32/edit_text_box.h"

#include "ui/box_text.h"
#include "win32/typed_text_box.h"
#include "win32/wide_text.h"

namespace answerbook {
namespace {

// The characters a long text is put in at a time.
constexpr std::size_t kPiece = 4096;

std::size_t lengthOf(HWND edit) { return static_cast<std::size_t>(::GetWindowTextLengthW(edit)); }

}  // namespace

EditTextBox::EditTextBox(HWND edit) : edit_(edit) {}

bool EditTextBox::untouched() const { return set_ && ::SendMessageW(edit_, EM_GETMODIFY, 0, 0) == 0; }

std::string EditTextBox::text() const {
  if (untouched() && readsBack_) return last_;
  std::wstring shown(lengthOf(edit_) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(::GetWindowTextW(edit_, shown.data(), static_cast<int>(shown.size()))));
  std::string bytes = fromWide(shown);
  // What the box holds is known again, so that the line a click adds to it
  // goes in at its end: the box holds it as it will be recorded.
  if (toWide(bytes) == shown) {
    last_ = bytes;
    set_ = true;
    readsBack_ = true;
    ::SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
  }
  return bytes;
}

void EditTextBox::setText(const std::string& text) {
  const FlagWhile setting(setting_);
  if (untouched() && onlyAddsTo(last_, text)) {
    append(std::string_view(text).substr(last_.size()));
  } else {
    replaceAll(text);
  }
}

void EditTextBox::replaceAll(const std::string& text) {
  const ProgramChange setting(edit_);
  const std::wstring shown = toWide(text);
  if (shown.size() <= kPiece) {
    ::SetWindowTextW(edit_, shown.c_str());
  } else {
    ::SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
    ::SetWindowTextW(edit_, L"");
    putAtEnd(shown);
    ::SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(edit_, nullptr, TRUE);
  }
  last_ = text;
  set_ = true;
  readsBack_ = readsBackFromControl(text);
  settle();
}

void EditTextBox::append(std::string_view tail) {
  const ProgramChange setting(edit_);
  putAtEnd(toWide(tail));
  last_ += tail;
  readsBack_ = readsBack_ && readsBackFromControl(tail);
  settle();
}

void EditTextBox::putAtEnd(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + kPiece);
    // A piece never ends between CR and LF or between the halves of a character.
    while (end < text.size() && (text[end - 1] == L'\r' || (text[end - 1] >= 0xD800 && text[end - 1] < 0xDC00))) ++end;
    const std::wstring piece(text.substr(at, end - at));
    const std::size_t length = lengthOf(edit_);
    ::SendMessageW(edit_, EM_SETSEL, length, length);
    ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
    at = end;
  }
}

void EditTextBox::settle() {
  // The caret to the start, which brings the view to the top.
  ::SendMessageW(edit_, EM_SETSEL, 0, 0);
  ::SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
  ::SendMessageW(edit_, EM_EMPTYUNDOBUFFER, 0, 0);
  ::SendMessageW(edit_, EM_SETMODIFY, FALSE, 0);
}

}  // namespace answerbook
