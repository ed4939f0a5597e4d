#pragma once

#include <cstddef>
#include <string>

namespace answerbook::records {

// Something in a record file that the program did not write that way, with
// the line where it begins (counted from 1; 0 for the file as a whole).
struct Finding {
  enum class Kind {
    TornBlock,      // a block that begins as the program's blocks do and is cut short
    ForeignLines,   // lines that are no part of any block
    LineEnds,       // line ends other than CR LF
    NoLastLineEnd,  // the file ends inside a line
    StampForm,      // a date or time not of its fixed form
    TimeBackwards,  // a time stamp earlier than the one before it in the same run
    Utf8,           // the file was saved again in UTF-8
    WrongFile,      // a block that belongs to another kind of record file
  };
  Kind kind;
  std::size_t line;
  std::string what;
};

}  // namespace answerbook::records
