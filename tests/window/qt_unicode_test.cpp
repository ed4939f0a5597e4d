#include "window/qt_unicode.h"

#include <gtest/gtest.h>

#include "ui/expect_unicode_facts.h"

namespace answerbook {
namespace {

// Qt's character data says what the facts say, which is also what the
// conversion's tests without Qt are given by their stand-in.
TEST(QtUnicode, AnswersAsTheUnicodeDataDoes) { testing::expectUnicodeFacts(qtUnicode()); }

}  // namespace
}  // namespace answerbook
