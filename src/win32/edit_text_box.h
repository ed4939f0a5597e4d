#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"
#include "win32/win32_api.h"

namespace answerbook {

// One of the two large text boxes, a multi-line edit control, as the
// program's operations see it: Windows-1252 bytes with CR LF, converted at
// the control's edge (wide_text.h).
//
// The question box collects line after line, so a click must not cost more
// because the box is full. The adapter keeps the text it set or read last
// while the box stays as it was then (the control's modified flag stays
// clear): a new text that only adds to it is appended at the end, and
// reading the box back needs no conversion. Either way the box ends up as setting the whole
// text leaves it: the same text, the caret at the start, the view at the top
// and nothing to undo. A long text goes in in pieces of a few thousand
// characters, each appended to the last: Wine's edit control lays out a
// whole paragraph again for each line it wraps, so one megabyte set at once
// would take it most of an hour, and in pieces half a minute.
class EditTextBox : public TextBox {
 public:
  explicit EditTextBox(HWND edit);

  std::string text() const override;
  void setText(const std::string& text) override;

  // Whether setText() is changing the box just now: the box's EN_CHANGE
  // then comes from the program, not from the student. Not ProgramChange
  // (typed_text_box.h): a paste and the conversion of what was typed go in
  // under it, and they are the student's changes.
  bool setting() const { return setting_; }

 private:
  void replaceAll(const std::string& text);
  void append(std::string_view tail);
  void putAtEnd(std::wstring_view text);
  bool untouched() const;
  // The state that setting the whole text leaves.
  void settle();

  HWND edit_;
  // What the box held when the adapter last set or read it.
  mutable std::string last_;
  mutable bool set_ = false;        // last_ was set or read at all
  mutable bool readsBack_ = false;  // reading the box gives last_ back byte for byte
  bool setting_ = false;            // setText() is changing the box
};

}  // namespace answerbook
