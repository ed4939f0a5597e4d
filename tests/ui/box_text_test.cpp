/*
 * Checks two helpers for putting text in a box. onlyAddsTo decides whether the new text may be
 * appended to what was last set. FlagWhile raises a flag for the lifetime of a scope and lowers it
 * again, even when an exception is thrown.
 */
#include "ui/box_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace answerbook {
namespace {

struct Setting {
  const char* what;
  std::string last;
  std::string text;
  bool adds;
};

// Appending is allowed only when the text starts with the last text and the tail is shorter than
// it. "abcd" plus a 3-character tail appends, but plus 4 it is set whole. A lone CR followed by an
// added LF is set whole, since appending would split the break.
TEST(OnlyAddsTo, AppendsAShortTailAndSetsEverythingElseWhole) {
  const Setting settings[] = {
      {"a line added behind", "Title\r\n", "Title\r\nLine 1", true},
      {"the same text again", "Title\r\n", "Title\r\n", true},
      {"a tail as long as the text: set whole", "abcd", "abcdabcd", false},
      {"a tail one shorter", "abcd", "abcdabc", true},
      {"another beginning", "Title\r\n", "Other\r\nLine 1", false},
      {"a shorter text", "Title\r\nLine 1", "Title\r\n", false},
      {"nothing set before", "", "Title", false},
      {"CR set, LF added: one line break", "Title\r", "Title\r\nLine 1 and more", false},
      {"CR set, another character added", "Title one\r", "Title one\rX", true},
      {"LF set, LF added", "Title one\n", "Title one\n\n", true},
  };
  for (const Setting& s : settings) {
    EXPECT_EQ(onlyAddsTo(s.last, s.text), s.adds) << s.what;
  }
}

TEST(FlagWhile, ClearsTheFlagAlsoWhenSettingFails) {
  bool setting = false;
  try {
    const FlagWhile flag(setting);
    EXPECT_TRUE(setting);
    throw std::runtime_error("the box refused the text");
  } catch (const std::runtime_error&) {
  }
  // The destructor ran while the exception unwound, so the flag is down again.
  EXPECT_FALSE(setting);
}

}  // namespace
}  // namespace answerbook
