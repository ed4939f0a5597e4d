/*
 * Builds part 3 of the exam into RunState's script lines. appendLine advances scriptIndex before
 * each write, and instructionLine composes each instruction from the drawn problem order and an
 * ordinal.
 */
#include "startup/exam_script.h"

#include <array>
#include <string>
#include <string_view>

#include "startup/settings.h"
#include "state/run_state.h"

namespace answerbook {
namespace {

// Puts the text at the line after scriptIndex; past the last line this is
// error 9, with scriptIndex already moved on.
void appendLine(RunState& s, std::string text) {
  // Moving first puts each line one past the current position: from 0, the header goes to 1 and
  // the third instruction to 7.
  ++s.scriptIndex;
  s.scriptLines.set(s.scriptIndex, std::move(text));
}

std::string instructionLine(const std::string& problemOrder, std::string_view ordinal) {
  std::string line = "The problem order is for your test is ";
  line += problemOrder;
  line += ".  Copy the ";
  line += ordinal;
  line += " problem from part 3 of the test at ";
  line += kTestSiteAddress;
  line +=
      " into the Answer Box, work the problem on paper and sketch any required graphs, and insert your "
      "answers into the Answer box before clicking Enter Answer.  ";
  return line;
}

}  // namespace

void buildExamScript(RunState& s) {
  constexpr std::array<std::string_view, 6> kOrdinals = {"first", "ssecond", "third", "fourth", "fifth", "sixth"};

  appendLine(s, "001.  Final Exam");
  appendLine(s, "");
  // Each instruction gets an empty line after it, and all six name the same problemOrder set in
  // setUpRun.
  for (std::string_view ordinal : kOrdinals) {
    appendLine(s, instructionLine(s.problemOrder, ordinal));
    appendLine(s, "");
  }
  appendLine(s, "This completes part 3 of your test.");
  appendLine(s, "");
}

}  // namespace answerbook
