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

// NAME is made from a student's name as the program's set-up makes it
// (fileNamePart, startup/set_up_run.h).
std::optional<RecordName> recordNameOf(std::string_view fileName);

}  // namespace answerbook::records
