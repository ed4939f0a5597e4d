#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "report/class_summary.h"
#include "report/student_record.h"

namespace answerbook::report {

// One self-contained page for the class: no script, nothing fetched (its
// content security policy forbids both), the overview first, then each
// student with a timeline and every entry under its problem; it prints on
// A4. The students' parts wait in an unnamed temporary file until the
// overview, which needs them all, is written.
class HtmlOutput {
 public:
  explicit HtmlOutput(const std::filesystem::path& path);
  ~HtmlOutput();
  HtmlOutput(const HtmlOutput&) = delete;
  HtmlOutput& operator=(const HtmlOutput&) = delete;

  bool ok() const { return static_cast<bool>(out_); }
  void student(const StudentRecord& record);
  bool finish(const ClassSummary& summary);

 private:
  void keep(const std::string& part);

  std::ofstream out_;
  std::FILE* parts_ = nullptr;  // the students' parts; in memory where no temporary file can be had
  std::string inMemory_;
  bool partsOk_ = true;
  std::size_t students_ = 0;
  std::string buffer_;
};

}  // namespace answerbook::report
