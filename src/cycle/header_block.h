#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace answerbook {

class Clock;
class Random;
struct RunState;

// The header block of a run: six lines that open the run's part of the
// master and send files (the code line, the student's name, the
// assignment, its header line, the initials, the date and time). The load
// appends it; when it could not (the disk full at that moment), the run's
// first entry carries it in front (RunState::headerDue), so that no entry
// stands in a file without the run it belongs to.
class HeaderBlock {
 public:
  HeaderBlock(const RunState& state, Clock& clock, Random& random);

  // The block for the master file, its date and time with nothing between.
  std::string master();
  // The block for the send file, its date and time one blank apart.
  std::string send();

 private:
  std::string block(std::string_view dateTimeGap);

  const RunState& state_;
  Clock& clock_;
  Random& random_;
  // Made at the first block, once every file of the click is open: the same
  // in both files.
  std::optional<std::string> codeLine_;
};

}  // namespace answerbook
