#include "records/text_form.h"

#include "platform/codepage.h"
#include "records/byte_scan.h"

namespace answerbook::records {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence of more than one byte at `at`, or
// 0. Overlong forms, surrogates and values past U+10FFFF are not valid.
std::size_t sequenceAt(std::string_view s, std::size_t at, char32_t& ch) {
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return length;
}

bool validUtf8WithSequences(std::string_view s) {
  bool any = false;
  for (std::size_t i = findHighByte(s, 0); i < s.size(); i = findHighByte(s, i)) {
    char32_t ch = 0;
    const std::size_t length = sequenceAt(s, i, ch);
    if (length == 0) return false;
    any = true;
    i += length;
  }
  return any;
}

}  // namespace

std::string cp1252OfUtf8(std::string_view utf8, std::size_t* unmappable) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t lost = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    char32_t ch = 0;
    const std::size_t length = sequenceAt(utf8, i, ch);
    const int byte = length == 0 ? -1 : byteOfUnicode(ch);
    if (byte < 0) {
      out += kUnmappable;
      ++lost;
    } else {
      out += static_cast<char>(byte);
    }
    i += length == 0 ? 1 : length;
  }
  if (unmappable != nullptr) *unmappable = lost;
  return out;
}

RecordBytes recordBytes(std::string_view bytes) {
  RecordBytes result;
  if (bytes.starts_with(kByteOrderMark)) {
    result.form = TextForm::Utf8WithBom;
    result.converted = cp1252OfUtf8(bytes.substr(kByteOrderMark.size()), &result.unmappable);
  } else if (validUtf8WithSequences(bytes)) {
    result.form = TextForm::Utf8;
    result.converted = cp1252OfUtf8(bytes, &result.unmappable);
  }
  return result;
}

}  // namespace answerbook::records
