#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "report/report_command.h"

namespace answerbook::report {

// What answerbook-report did with the arguments, run in the test's process.
struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome report(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runReport(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace answerbook::report
