#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace answerbook::report {

// What the exit status says.
enum ExitStatus : int {
  kWholeAndConsistent = 0,
  kSomethingFound = 1,
  kBadUsage = 2,  // also: an output that could not be written
};

// answerbook-report with its arguments (those after the program's name,
// UTF-8): reads the record files, writes the report, returns the exit
// status.
int runReport(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace answerbook::report
