#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/class_files.h"

namespace answerbook::report {

// What the outputs keep of each student once the student's part is written:
// a line of the overview. The report holds one student's files at a time.
struct StudentLine {
  std::string name, initials;  // Windows-1252
  std::size_t files = 0, runs = 0, entries = 0, findings = 0;
  long seconds = 0;  // from the start of each run to its last entry, added up
};

struct ClassSummary {
  std::vector<std::string> inputs;  // the paths given, UTF-8
  std::vector<Said> said;           // about files and folders, not a student's
  std::size_t recordFiles = 0, otherFiles = 0;
  std::vector<StudentLine> students;
  std::size_t findings() const;
};

// "12 min", "1 h 05 min" or "45 s".
std::string durationText(long seconds);

}  // namespace answerbook::report
