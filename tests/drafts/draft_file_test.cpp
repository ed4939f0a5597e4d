#include "drafts/draft_file.h"

#include <gtest/gtest.h>

#include <string>

namespace answerbook {
namespace {

using namespace std::string_literals;

const Draft kSmall = {"hi", "abc", "03-07-2004", "14:05:09"};
// Its bytes, the check being the CRC-32 of everything before "check".
const std::string kSmallBytes =
    "answerbook draft\r\nversion 1\r\ndate 10\r\n03-07-2004\r\ntime 8\r\n14:05:09\r\n"
    "line 3\r\nabc\r\ntext 2\r\nhi\r\ncheck b9b79a51\r\n";

TEST(DraftFile, IsTheAnswerAsTypedBetweenNamedPartsAndACheck) {
  EXPECT_EQ(draftBytes(kSmall), kSmallBytes);
  EXPECT_EQ(draftOf(kSmallBytes), kSmall);
}

TEST(DraftFile, GivesBackEveryTextAsItWasKept) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const Draft cases[] = {
      {"", "", "", ""},
      {"two lines\r\nof an answer\r\n", "The problem order is for your test is A2, B2, E2, D3, C4, F3.  Copy ...",
       "12-31-2024", "23:59:59"},
      {everyByte + everyByte, "line with \xE9 and \x80", "01-01-2000", "00:00:00"},
      {"check 00000000\r\n", "text 5\r\nfalse\r\n", "03-07-2004", "14:05:09"},
      {std::string(300'000, 'x'), "\r\n", "03-07-2004", "14:05:09"},
  };
  for (const Draft& draft : cases) {
    EXPECT_EQ(draftOf(draftBytes(draft)), draft) << draft.line;
  }
}

// A power cut, a full disk or another program can leave any beginning of
// the file; a bad sector or an editor any change to it.
TEST(DraftFile, RefusesEveryBeginningOfItselfAndEveryByteChanged) {
  const std::string whole = draftBytes({"an answer\r\nof two lines", "the line", "03-07-2004", "14:05:09"});
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(draftOf(whole.substr(0, length))) << "cut to " << length << " bytes";
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const unsigned char flip : {0x01, 0x20, 0x80}) {
      std::string changed = whole;
      changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ flip);
      EXPECT_FALSE(draftOf(changed)) << "byte " << at << " changed by " << int(flip);
    }
  }
  EXPECT_FALSE(draftOf(whole + "\r\n"));
  EXPECT_FALSE(draftOf(whole + whole));
}

TEST(DraftFile, RefusesFilesThatAreNotItsOwn) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"an empty file", ""},
      {"a record file", "......!!!!!!!!...................................\r\n                                    14:05:09\r\n"},
      {"a note in UTF-8", "answerbook draft \xE2\x80\x94 remember the units\n"},
      {"a later version", "answerbook draft\r\nversion 2\r\ntext 2\r\nhi\r\ncheck 00000000\r\n"},
      {"a part missing (no line)",
       "answerbook draft\r\nversion 1\r\ndate 10\r\n03-07-2004\r\ntime 8\r\n14:05:09\r\ntext 2\r\nhi\r\ncheck 485679e5\r\n"},
      {"a length with a leading zero",
       "answerbook draft\r\nversion 1\r\ndate 010\r\n03-07-2004\r\ntime 8\r\n14:05:09\r\nline 3\r\nabc\r\ntext 2\r\nhi\r\n"
       "check b9b79a51\r\n"},
      {"a length past the end", "answerbook draft\r\nversion 1\r\ntext 99999999999999999999\r\nhi\r\n"},
      {"a part without a length", "answerbook draft\r\nversion 1\r\ntext\r\nhi\r\ncheck b9b79a51\r\n"},
      {"NUL bytes", std::string(4096, '\0')},
  };
  for (const auto& c : cases) EXPECT_FALSE(draftOf(c.bytes)) << c.what;
}

TEST(DraftFile, RefusesAPartGivenTwice) {
  // Made whole with its own check: only the second "text" is wrong.
  std::string twice = "answerbook draft\r\nversion 1\r\ndate 10\r\n03-07-2004\r\ntime 8\r\n14:05:09\r\n"
                      "line 3\r\nabc\r\ntext 2\r\nhi\r\ntext 2\r\nho\r\n";
  EXPECT_FALSE(draftOf(twice + "check 00000000\r\n"));
  EXPECT_FALSE(draftOf(twice + "check f98651ee\r\n"));
}

// A later version that only adds parts keeps version 1, and this one reads
// its files: the parts it does not know are passed over.
TEST(DraftFile, PassesOverPartsItDoesNotKnow) {
  const std::string later =
      "answerbook draft\r\nversion 1\r\nmood 5\r\nhappy\r\ndate 10\r\n03-07-2004\r\ntime 8\r\n14:05:09\r\n"
      "line 3\r\nabc\r\ntext 2\r\nhi\r\nfont 0\r\n\r\ncheck ea64d782\r\n";
  EXPECT_EQ(draftOf(later), kSmall);
}

}  // namespace
}  // namespace answerbook
