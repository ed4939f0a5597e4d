/*
 * Decides whether a record file's bytes are UTF-8 and, if so, gives them back in Windows-1252 with
 * a count of the characters it could not map. A byte order mark settles it at once; otherwise the
 * high bytes must all form valid sequences.
 */
#include "records/text_form.h"

#include "platform/codepage.h"
#include "records/byte_scan.h"

namespace answerbook::records {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool validUtf8WithSequences(std::string_view s) {
  bool any = false;
  for (std::size_t i = findHighByte(s, 0); i < s.size(); i = findHighByte(s, i)) {
    char32_t ch = 0;
    const std::size_t length = utf8SequenceAt(s, i, ch);
    if (length == 0) return false;
    any = true;
    i += length;
  }
  // A file with no byte above 127 gives false and stays Windows-1252, since such bytes read the
  // same in both.
  return any;
}

}  // namespace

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
