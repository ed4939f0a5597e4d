#pragma once

#include <string>
#include <string_view>

namespace answerbook {

// The native window's edge between the program's Windows-1252 texts and the
// UTF-16 texts of Windows' controls. A line break is CR LF on both sides:
// the edit controls break lines only there.

// A program text as a control shows it: each byte its character, a lone CR
// or LF a line break (CR LF); the control characters that no record carries
// (NUL, escape, the C1 controls; ui/text_conversion.h) are left out, as the
// Qt window leaves them out.
std::wstring toWide(std::string_view cp1252);

// Whether a text reads back from a control byte for byte: it has none of
// those control characters and no lone CR or LF.
bool readsBackFromControl(std::string_view cp1252);

// What a student typed or pasted, in the code page: the one conversion of
// ui/text_conversion.h, with Windows' Unicode character data.
std::string fromWide(std::wstring_view text);

// The same conversion, given back as a control shows it: what a box holds
// once the student's text is put the way it will be recorded. Text that is
// already shown that way comes back unchanged.
std::wstring shownAsRecorded(std::wstring_view text);

// The same for a box that holds one line: every line break a blank, CR LF
// one blank.
std::wstring shownAsOneLine(std::wstring_view text);

}  // namespace answerbook
