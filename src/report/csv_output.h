#pragma once

#include <filesystem>
#include <fstream>

#include "report/student_record.h"

namespace answerbook::report {

// One row per entry, in UTF-8 with a byte order mark (so that a spreadsheet
// reads it as such), every field quoted, CR LF between rows.
class CsvOutput {
 public:
  explicit CsvOutput(const std::filesystem::path& path);
  bool ok() const { return static_cast<bool>(out_); }
  void student(const StudentRecord& record);
  bool finish();

 private:
  std::ofstream out_;
};

}  // namespace answerbook::report
