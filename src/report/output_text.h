#pragma once

#include <string>
#include <string_view>

namespace answerbook::report {

// The texts of the record files are Windows-1252; every output is UTF-8.
// What a student typed is shown, never obeyed: a control character (such
// as ESC, which a terminal would take for the start of a command) is shown
// as \xNN, and markup characters as text.

// For a terminal: line breaks shown as " | " when `oneLine`, else kept as LF.
void appendTerminalText(std::string& out, std::string_view cp1252, bool oneLine);
// A UTF-8 text (a file name) for a terminal: control characters, and bytes
// that are not UTF-8, as \xNN.
void appendTerminalUtf8(std::string& out, std::string_view utf8);

// For HTML text and attribute values in double quotes; line breaks as they
// are (HTML reads CR LF, CR and LF alike).
void appendHtmlText(std::string& out, std::string_view cp1252);
void appendHtmlUtf8(std::string& out, std::string_view utf8);

// One CSV field, always quoted, line breaks as CR LF inside the quotes. A
// field that a spreadsheet would take for a formula (beginning with =, +,
// -, @, a tab or CR) gets an apostrophe in front.
void appendCsvField(std::string& out, std::string_view cp1252);
void appendCsvUtf8(std::string& out, std::string_view utf8);

// A number with one decimal ("12.5", "-0.5"), rounded half away from zero:
// the pages and tables show thousands of them, and a float format is slow.
std::string oneDecimal(double value);

// The number of characters of a Windows-1252 text, each line break one.
std::size_t charactersOf(std::string_view cp1252);

}  // namespace answerbook::report
