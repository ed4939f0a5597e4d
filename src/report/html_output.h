#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "report/class_summary.h"
#include "report/student_record.h"

namespace answerbook::report {

// One self-contained page for the class: no script, nothing fetched (its
// content security policy forbids both), the overview first, then each
// student with a timeline and every entry under its problem; it prints on
// A4. The overview needs every student, so its place at the top is kept
// free, as large as the largest overview of so many students can be, and
// filled last; what it leaves is blank space.
class HtmlOutput {
 public:
  // `known`: the paths, what was said about the folders and the count of
  // record files; `students`: how many students the overview will list.
  HtmlOutput(const std::filesystem::path& path, const ClassSummary& known, std::size_t students);

  bool ok() const { return static_cast<bool>(out_); }
  void student(const StudentRecord& record);
  bool finish(const ClassSummary& summary);

 private:
  std::fstream out_;
  std::size_t kept_ = 0;  // bytes kept at the top for the overview
  std::size_t students_ = 0;
  std::string buffer_;
};

}  // namespace answerbook::report
