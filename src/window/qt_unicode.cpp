/*
 * Supplies the typed-text conversion's normalization by passing code points through QString.
 * Composition uses form C, and a character's compatibility parts use form KD; both are read back
 * as code points.
 */
#include "window/qt_unicode.h"

#include <QString>

namespace answerbook {
namespace {

std::u32string normalized(std::u32string_view chars, QString::NormalizationForm form) {
  const QString text = QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size())).normalized(form);
  const QStringView utf16(text);
  return typed_text::codePoints(std::u16string_view(utf16.utf16(), static_cast<std::size_t>(utf16.size())));
}

}  // namespace

std::u32string QtUnicode::composed(std::u32string_view chars) const {
  return normalized(chars, QString::NormalizationForm_C);
}

std::u32string QtUnicode::compatibilityParts(char32_t c) const {
  return normalized(std::u32string_view(&c, 1), QString::NormalizationForm_KD);
}

const QtUnicode& qtUnicode() {
  // There is one shared instance, built on first use. The type has no data members, so every
  // caller gets the same reference.
  static const QtUnicode unicode;
  return unicode;
}

}  // namespace answerbook
