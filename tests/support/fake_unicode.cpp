/*
 * Gives test-only Unicode answers by searching fixed fact tables linearly for an exact match. A
 * character or sequence found in no table falls back to an identity answer: not a mark, unchanged
 * by composition, or decomposed into itself. One shared const instance is handed out by reference.
 */
#include "support/fake_unicode.h"

#include <string>

#include "support/unicode_facts.h"

namespace answerbook::testing {
namespace {

class FakeUnicode : public UnicodeOperations {
 public:
  bool isMark(char32_t c) const override {
    for (const MarkFact& f : kMarkFacts) {
      if (f.c == c) return f.mark;
    }
    return false;
  }

  std::u32string composed(std::u32string_view chars) const override {
    for (const CompositionFact& f : kCompositionFacts) {
      // Only the whole sequence matching a listed fact composes; any other is returned as it came.
      if (f.chars == chars) return std::u32string(f.nfc);
    }
    return std::u32string(chars);
  }

  std::u32string compatibilityParts(char32_t c) const override {
    for (const DecompositionFact& f : kDecompositionFacts) {
      if (f.c == c) return std::u32string(f.nfkd);
    }
    // One character of its own, itself.
    return std::u32string(1, c);
  }
};

}  // namespace

const UnicodeOperations& fakeUnicode() {
  static const FakeUnicode unicode;
  return unicode;
}

}  // namespace answerbook::testing
