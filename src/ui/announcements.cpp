#include "ui/announcements.h"

#include <string_view>

#include "platform/codepage.h"
#include "ui/text_conversion.h"

namespace answerbook {
namespace {

// The white space of the code page: tab, the line breaks, the blank and the
// no-break space.
bool isBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x09 && b <= 0x0D) || b == 0x20 || b == 0xA0;
}

// The bytes of the code page that stand for a letter or a digit: the ASCII
// ones, and of the upper half the letters (f with hook, the modifier
// circumflex, the S, Z, OE and Y with marks and the Latin-1 letters) and
// the superscript digits and fractions.
bool isLetterOrDigit(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b < 0x80) return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  switch (b) {
    case 0x83: case 0x88: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA: case 0xBC: case 0xBD: case 0xBE:
      return true;
    default: return b >= 0xC0 && b != 0xD7 && b != 0xF7;
  }
}

// A control character that no box shows, and so no listener hears either.
bool isHidden(char c) {
  return c != '\r' && c != '\n' && typed_text::isLeftOut(unicodeOfByte(static_cast<unsigned char>(c)));
}

// The line as a listener hears it best: on one line, every run of white
// space one blank, none at either end.
std::string onOneLine(std::string_view line) {
  std::string said;
  said.reserve(line.size());
  bool blank = false;
  for (char c : line) {
    if (isHidden(c)) continue;
    if (isBlank(c)) {
      blank = !said.empty();
      continue;
    }
    if (blank) said += ' ';
    blank = false;
    said += c;
  }
  return said;
}

std::string_view recordingText(EventReport::Recording recording) {
  switch (recording) {
    case EventReport::Recording::None: return {};
    case EventReport::Recording::Response: return "recorded";
    case EventReport::Recording::Note: return "recorded as a note";
    case EventReport::Recording::OnlyInstructions: return "nothing recorded, both boxes emptied";
  }
  return {};
}

std::string_view viewingText(EventReport::Viewing viewing) {
  switch (viewing) {
    case EventReport::Viewing::None: return {};
    case EventReport::Viewing::Notes: return "notes shown in the question box";
    case EventReport::Viewing::Everything: return "everything so far shown in the question box";
    case EventReport::Viewing::NothingYet: return "nothing shown yet, the question box is empty";
  }
  return {};
}

std::string_view pictureCopyText(EventReport::PictureCopy copy) {
  switch (copy) {
    case EventReport::PictureCopy::None: return {};
    case EventReport::PictureCopy::Copied: return "picture copied into picture 2";
    case EventReport::PictureCopy::NoPicture: return "picture 1 holds no picture, picture 2 left empty";
  }
  return {};
}

}  // namespace

std::string announcementOf(const EventReport& report) {
  if (!report.lineShown.empty() || report.instructionsBack) {
    // The line is what the student waits for; the prompt that took the
    // place of an unrecorded draft comes after it.
    std::string said = onOneLine(report.lineShown);
    if (report.instructionsBack) {
      if (!said.empty()) said += isLetterOrDigit(said.back()) ? ". " : " ";
      said += "The answer box shows the instructions again.";
    }
    return said;
  }
  for (std::string_view said : {recordingText(report.recording), viewingText(report.viewing),
                                std::string_view(report.answerEmptied ? "answer box emptied" : ""),
                                std::string_view(report.timerStarted ? "circles are being drawn in picture 1" : ""),
                                pictureCopyText(report.pictureCopy)}) {
    if (!said.empty()) return std::string(said);
  }
  return {};
}

}  // namespace answerbook
