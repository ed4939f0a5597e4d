#pragma once

#include "ui/text_conversion.h"

namespace answerbook::testing {

// Unicode character data with the standard library, for the characters of
// support/unicode_facts.h only: the conversion's tests run with it where no
// toolkit is built (the Windows cross build). Any other character is no
// mark, composes with nothing and has no decomposition.
const UnicodeOperations& fakeUnicode();

}  // namespace answerbook::testing
