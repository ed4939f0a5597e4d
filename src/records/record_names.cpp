/*
 * Recognises a record file by its name's fixed parts, compared in either letter case through
 * lowered(), and splits out the name part and, for a send file, its month and day.
 */
#include "records/record_names.h"

#include "state/values.h"

namespace answerbook::records {
namespace {

bool startsWithAnyCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && lowered(s.substr(0, prefix.size())) == lowered(prefix);
}

bool endsWithAnyCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && lowered(s.substr(s.size() - suffix.size())) == lowered(suffix);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<RecordName> recordNameOf(std::string_view fileName) {
  if (!endsWithAnyCase(fileName, ".txt")) return std::nullopt;
  // The stem drops the four bytes of ".txt".
  const std::string_view stem = fileName.substr(0, fileName.size() - 4);
  // 11 is the length of "masterFile_", 6 that of "notes_"; "notes_.txt" gives an empty name part.
  if (startsWithAnyCase(stem, "masterFile_")) return RecordName{RecordKind::Master, std::string(stem.substr(11)), ""};
  if (startsWithAnyCase(stem, "notes_")) return RecordName{RecordKind::Notes, std::string(stem.substr(6)), ""};
  if (startsWithAnyCase(stem, "send_") && stem.size() >= 9 && isDigit(stem[5]) && isDigit(stem[6]) &&
      isDigit(stem[7]) && isDigit(stem[8])) {
    // "SEND_0412Ann_Lee.txt" gives Send, name part "Ann_Lee", month and day "0412".
    return RecordName{RecordKind::Send, std::string(stem.substr(9)), std::string(stem.substr(5, 4))};
  }
  // Other names, and a send name without four digits right after "send_", are not record files.
  return std::nullopt;
}

}  // namespace answerbook::records
