#pragma once

#include <string_view>

namespace answerbook {

// How a window's large box takes a text the program sets, when the box
// still holds the text set last and nobody has changed it since: whether
// the new text is that text with a part added behind it, which the box
// then only appends. Adding is worth it while the part added is shorter
// than what the box holds (a longer one costs no less than setting the
// whole). Not when the last text ends in CR and the part added begins with
// LF: in the box they would be two line breaks, in the text they are one.
bool onlyAddsTo(std::string_view last, std::string_view text);

// Sets a flag for as long as it lives, and clears it when it goes, also
// when setting the box fails half way: later edits must count as edits.
class FlagWhile {
 public:
  explicit FlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagWhile() { flag_ = false; }
  FlagWhile(const FlagWhile&) = delete;
  FlagWhile& operator=(const FlagWhile&) = delete;

 private:
  bool& flag_;
};

}  // namespace answerbook
