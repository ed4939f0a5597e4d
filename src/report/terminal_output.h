#pragma once

#include <ostream>

#include "report/class_summary.h"
#include "report/student_record.h"

namespace answerbook::report {

// The class as a table on the terminal, student by student; with `quiet`
// only the findings and the last line.
class TerminalOutput {
 public:
  TerminalOutput(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}
  void student(const StudentRecord& record);
  void finish(const ClassSummary& summary);

 private:
  std::ostream& out_;
  bool quiet_;
};

}  // namespace answerbook::report
