#include "report/class_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace answerbook::report {

std::size_t ClassSummary::findings() const {
  std::size_t count =
      static_cast<std::size_t>(std::count_if(said.begin(), said.end(), [](const Said& s) { return s.finding; }));
  // Added up without running over: the largest overview counts SIZE_MAX
  // for each student.
  for (const StudentLine& s : students) count = s.findings > SIZE_MAX - count ? SIZE_MAX : count + s.findings;
  return count;
}

std::string durationText(long seconds) {
  if (seconds < 60) return fmt::format("{} s", seconds);
  const long minutes = (seconds + 30) / 60;
  if (minutes < 60) return fmt::format("{} min", minutes);
  return fmt::format("{} h {:02} min", minutes / 60, minutes % 60);
}

}  // namespace answerbook::report
