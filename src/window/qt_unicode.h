#pragma once

#include "ui/text_conversion.h"

namespace answerbook {

// The Unicode character data of the typed-text conversion, from Qt's own.
const UnicodeOperations& qtUnicode();

}  // namespace answerbook
