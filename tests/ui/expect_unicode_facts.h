#pragma once

#include <gtest/gtest.h>

#include "support/unicode_facts.h"
#include "ui/text_conversion.h"

namespace answerbook::testing {

// Fails where a source of Unicode character data answers otherwise than
// the facts of support/unicode_facts.h.
inline void expectUnicodeFacts(const UnicodeOperations& unicode) {
  for (const MarkFact& f : kMarkFacts) {
    EXPECT_EQ(unicode.isMark(f.c), f.mark) << std::hex << static_cast<unsigned>(f.c);
  }
  for (const CompositionFact& f : kCompositionFacts) {
    EXPECT_EQ(unicode.composed(f.chars), f.nfc) << std::hex << static_cast<unsigned>(f.chars[0]);
  }
  for (const DecompositionFact& f : kDecompositionFacts) {
    EXPECT_EQ(unicode.compatibilityParts(f.c), f.nfkd) << std::hex << static_cast<unsigned>(f.c);
  }
}

}  // namespace answerbook::testing
