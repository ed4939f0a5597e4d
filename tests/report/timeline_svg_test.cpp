#include "report/timeline_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace answerbook::report {
namespace {

// The time line is 720 units wide and every axis label is centred on its
// tick: a label ("10 min", up to "480 min") about 40 units wide needs 20 on
// the right of its tick. A short run puts the last tick, 10 min, at the
// right end of the scale, where a label used to be cut to "10 mi".
TEST(Timeline, TheLastAxisLabelFitsInsideTheTimeLine) {
  StudentRecord record;
  record.name = "Short Run";
  report::Run run;
  run.number = 1;
  run.date = "12-13-2026";
  run.time = "02:58:06";
  record.runs.push_back(run);
  std::string html;
  appendTimeline(html, record);

  const std::string label = "<text class=\"axis\" x=\"";
  int labels = 0;
  for (std::size_t at = html.find(label); at != std::string::npos; at = html.find(label, at + 1)) {
    ++labels;
    const double x = std::stod(html.substr(at + label.size(), 10));
    EXPECT_LE(x, 720 - 20) << html.substr(at, 70);
  }
  EXPECT_NE(html.find(">10 min</text>"), std::string::npos) << html;
  EXPECT_GT(labels, 0);
}

}  // namespace
}  // namespace answerbook::report
