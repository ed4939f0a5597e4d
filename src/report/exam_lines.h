#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace answerbook::report {

// What the exam's lines say, read back from the question line of an entry:
// each of the six instruction lines names the whole problem order drawn
// for the run and, by its ordinal, which of the six problems to work now.
struct InstructionLine {
  int index = 0;                   // 0 to 5: the first to the sixth problem
  std::vector<std::string> order;  // the six problems of the run, such as A1, C2, E4, D2, B2, F4
  const std::string& problem() const { return order[static_cast<std::size_t>(index)]; }
};

std::optional<InstructionLine> instructionLineOf(std::string_view question);

// The exam's last line, after which nothing is left to answer.
bool isLastLine(std::string_view question);

inline constexpr int kProblems = 6;

}  // namespace answerbook::report
