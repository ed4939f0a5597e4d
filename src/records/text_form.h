#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace answerbook::records {

// The program writes its record files in Windows-1252. An editor such as
// Notepad saves them again in UTF-8, with or without a byte order mark;
// such a file is still read, converted back, and said to be so.
enum class TextForm { Cp1252, Utf8, Utf8WithBom };

struct RecordBytes {
  TextForm form = TextForm::Cp1252;
  std::string converted;       // the Windows-1252 bytes of a UTF-8 file; empty for a Windows-1252 one
  std::size_t unmappable = 0;  // characters the code page lacks, now "?"
};

// Tells the form of a file's bytes: UTF-8 when they begin with its byte
// order mark, or when every byte above 127 is part of a valid UTF-8
// sequence and there is at least one such sequence (text in Windows-1252
// almost never reads so). A UTF-8 file's text comes back in Windows-1252.
RecordBytes recordBytes(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text (platform/codepage.h).
using answerbook::cp1252OfUtf8;

}  // namespace answerbook::records
