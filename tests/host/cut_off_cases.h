#pragma once

#include <string>

namespace answerbook {

// What cutting a block off a file must do, for every host's file layer: a
// block goes only while it is still the end of its file.
struct CutOffCase {
  const char* what;
  std::string content, cut;
  bool taken;
  std::string after;
};

inline const CutOffCase kCutOffCases[] = {
    {"the block is the end", "head\r\nblock\r\n", "block\r\n", true, "head\r\n"},
    {"the block is the whole file", "block\r\n", "block\r\n", true, ""},
    {"something came after it", "head\r\nblock\r\nother\r\n", "block\r\n", false, "head\r\nblock\r\nother\r\n"},
    {"the file is shorter", "ck\r\n", "block\r\n", false, "ck\r\n"},
};

}  // namespace answerbook
