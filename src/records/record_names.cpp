#include "records/record_names.h"

namespace answerbook::records {
namespace {

constexpr std::size_t kNamePartLimit = 80;

bool startsWithAnyCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && lowerCase(s.substr(0, prefix.size())) == lowerCase(prefix);
}

bool endsWithAnyCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && lowerCase(s.substr(s.size() - suffix.size())) == lowerCase(suffix);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string lowerCase(std::string_view cp1252) {
  std::string lower(cp1252);
  for (char& c : lower) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
      c = static_cast<char>(b + 32);
    } else if (b == 0x8A || b == 0x8C || b == 0x8E) {  // S, OE and Z with a caron or joined
      c = static_cast<char>(b + 16);
    } else if (b == 0x9F) {  // Y with a diaeresis
      c = static_cast<char>(0xFF);
    }
  }
  return lower;
}

// Spelled here, as the reader's lines are, rather than taken from the
// program's set-up: a change there shows as files the report cannot place.
std::string namePartOf(std::string_view studentName) {
  std::string part(studentName.substr(0, kNamePartLimit));
  for (char& c : part) {
    const auto b = static_cast<unsigned char>(c);
    const bool unsafe = b < 32 || b == 127 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    if (c == ' ' || unsafe) c = '_';
  }
  return part;
}

std::optional<RecordName> recordNameOf(std::string_view fileName) {
  if (!endsWithAnyCase(fileName, ".txt")) return std::nullopt;
  const std::string_view stem = fileName.substr(0, fileName.size() - 4);
  if (startsWithAnyCase(stem, "masterFile_")) return RecordName{RecordKind::Master, std::string(stem.substr(11)), ""};
  if (startsWithAnyCase(stem, "notes_")) return RecordName{RecordKind::Notes, std::string(stem.substr(6)), ""};
  if (startsWithAnyCase(stem, "send_") && stem.size() >= 9 && isDigit(stem[5]) && isDigit(stem[6]) &&
      isDigit(stem[7]) && isDigit(stem[8])) {
    return RecordName{RecordKind::Send, std::string(stem.substr(9)), std::string(stem.substr(5, 4))};
  }
  return std::nullopt;
}

}  // namespace answerbook::records
