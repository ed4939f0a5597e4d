/*
 * Reads an exam instruction line back into its ordinal and problem order. The text must begin with
 * kStart and hold kCopy, then kProblemFrom, with a known ordinal between those two, and exactly
 * six problems must stand before kCopy. E.g. a line naming the order A1, C2, E4, D2, B2, F4 and
 * the third problem gives index 2, so problem() is E4.
 */
#include "report/exam_lines.h"

#include <array>

namespace answerbook::report {
namespace {

constexpr std::string_view kStart = "The problem order is for your test is ";
constexpr std::string_view kCopy = ".  Copy the ";
constexpr std::string_view kProblemFrom = " problem from part 3 of the test at ";
// As the exam spells them, "ssecond" included; "second" is taken too.
constexpr std::array<std::string_view, 6> kOrdinals = {"first", "ssecond", "third", "fourth", "fifth", "sixth"};

}  // namespace

std::optional<InstructionLine> instructionLineOf(std::string_view question) {
  if (!question.starts_with(kStart)) return std::nullopt;
  const std::size_t copy = question.find(kCopy, kStart.size());
  if (copy == std::string_view::npos) return std::nullopt;
  const std::size_t ordinalAt = copy + kCopy.size();
  const std::size_t ordinalEnd = question.find(kProblemFrom, ordinalAt);
  if (ordinalEnd == std::string_view::npos) return std::nullopt;
  const std::string_view ordinal = question.substr(ordinalAt, ordinalEnd - ordinalAt);

  InstructionLine line;
  line.index = -1;
  for (std::size_t i = 0; i < kOrdinals.size(); ++i) {
    // Index 1 takes both the spelling with the double s and the plain one.
    if (ordinal == kOrdinals[i] || (i == 1 && ordinal == "second")) line.index = static_cast<int>(i);
  }
  if (line.index < 0) return std::nullopt;
  // The order ends where kCopy begins, so the full stop before Copy is left out of the last
  // problem.
  std::string_view order = question.substr(kStart.size(), copy - kStart.size());
  while (!order.empty()) {
    const std::size_t comma = order.find(", ");
    line.order.emplace_back(order.substr(0, comma));
    // The last problem has no comma after it, and the split ends with it.
    order = comma == std::string_view::npos ? std::string_view() : order.substr(comma + 2);
  }
  // Any other count, five problems for instance, rejects the line.
  if (line.order.size() != kProblems) return std::nullopt;
  return line;
}

bool isLastLine(std::string_view question) { return question == "This completes part 3 of your test."; }

}  // namespace answerbook::report
