#pragma once

#include <QChar>
#include <string>
#include <string_view>

#include "ui/text_conversion.h"

namespace answerbook {

// The Unicode character data of the typed-text conversion, from Qt's own.
// The mark test is here in full: the conversion asks it of nearly every
// character outside ASCII, and Qt's category look-up is a pure function
// that the compiler may call once for several questions.
class QtUnicode final : public UnicodeOperations {
 public:
  bool isMark(char32_t c) const override {
    switch (QChar::category(c)) {
      case QChar::Mark_NonSpacing:
      case QChar::Mark_SpacingCombining:
      case QChar::Mark_Enclosing: return true;
      default: return false;
    }
  }
  std::u32string composed(std::u32string_view chars) const override;
  std::u32string compatibilityParts(char32_t c) const override;
};

const QtUnicode& qtUnicode();

}  // namespace answerbook
