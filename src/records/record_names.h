#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/record_reader.h"

namespace answerbook::records {

// The names the program gives its record files: masterFile_NAME.txt,
// send_MMDDNAME.txt (month and day of the run) and notes_NAME.txt, NAME the
// student's name with every blank, and every character a file name cannot
// hold, made an underscore, and only its first 80 characters. Names are
// Windows-1252 bytes. The instructor's copies may have had their letter
// case changed on the way (a Windows folder cannot tell), so the fixed
// parts are matched in either case.
struct RecordName {
  RecordKind kind;
  std::string namePart;  // NAME as it stands in the file name
  std::string monthDay;  // a send file's MMDD
};

std::optional<RecordName> recordNameOf(std::string_view fileName);

// NAME of a student's name, as the program makes it.
std::string namePartOf(std::string_view studentName);

// A text with every letter in lower case, the Windows-1252 letters beyond
// ASCII among them: what a Windows folder compares when it compares names.
std::string lowerCase(std::string_view cp1252);

}  // namespace answerbook::records
