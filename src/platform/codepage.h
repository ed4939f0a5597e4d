#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace answerbook {

// Texts of the run are byte strings in the Windows-1252 code page, one byte a
// character, so that character codes 0..255 and the record files' bytes are
// exactly what the student's text holds. These functions convert at the
// program's edges: the window's widgets and the host's file names.

// The Unicode character of a byte. The five bytes the code page leaves
// undefined map to the C1 control characters of the same value, so every byte
// survives a round trip.
char32_t unicodeOfByte(unsigned char byte);

// The byte of a Unicode character, or -1 when the code page lacks it.
int byteOfUnicode(char32_t ch);

// The replacement for a character the code page lacks.
inline constexpr char kUnmappable = '?';

// The readable spelling, in code page bytes, of a character the code page
// lacks: operators and relations, arrows, primes, Greek letters by their
// names, units and constants, the letters whose mark no decomposition takes
// off (L with stroke gives L), and characters a reader never sees (zero-width
// ones: the empty spelling). No value when the table has none; the window's
// conversion then decomposes the character.
std::optional<std::string_view> spellingOf(char32_t ch);

// The host's file names on Linux.
std::string cp1252ToUtf8(std::string_view bytes);

// The length of the valid UTF-8 sequence of more than one byte at `at`, and
// its character in `ch`; 0 when there is none. Overlong forms, surrogates
// and values past U+10FFFF are not valid.
std::size_t utf8SequenceAt(std::string_view s, std::size_t at, char32_t& ch);

// The Windows-1252 bytes of a UTF-8 text; what is not valid UTF-8, or not
// in the code page, becomes "?" and is counted in `unmappable`.
std::string cp1252OfUtf8(std::string_view utf8, std::size_t* unmappable = nullptr);

}  // namespace answerbook
