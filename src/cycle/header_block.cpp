/*
 * Builds the six-line header from the run state and clock: the code line, then name, assignment
 * and the script's header line encoded with codeNbr, the plain initials, and a date-and-time line.
 * master and send differ only in that last line's gap.
 */
#include "cycle/header_block.h"

#include "coding/line_functions.h"
#include "platform/clock.h"
#include "state/run_state.h"

namespace answerbook {

HeaderBlock::HeaderBlock(const RunState& state, Clock& clock, Random& random)
    : state_(state), clock_(clock), random_(random) {}

std::string HeaderBlock::master() { return block(""); }

std::string HeaderBlock::send() { return block(" "); }

// The last line's date and time are read now, for each file anew.
std::string HeaderBlock::block(std::string_view dateTimeGap) {
  const RunState& s = state_;
  // Made on the first call and kept, so master and send carry the same code line.
  if (!codeLine_) codeLine_ = makeCodeLine(s.codeNbr, random_);
  std::string block;
  for (const std::string& line : {
           *codeLine_,
           code("Student Name:  " + s.studentName, s.codeNbr),
           code("assignment #" + s.assignmentNumber, s.codeNbr),
           code(s.scriptLines.at(s.headerLineIndex), s.codeNbr),
           "Initials:  " + s.initials,
       }) {
    block += line;
    block += "\r\n";
  }
  const std::string date = clock_.date();
  block += "Date and Time " + date + std::string(dateTimeGap) + clock_.time() + "\r\n";
  return block;
}

}  // namespace answerbook
