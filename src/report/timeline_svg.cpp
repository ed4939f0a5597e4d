/*
 * Draws one student's runs as an inline SVG appended to an HTML string. Each run gets its own
 * lane, and all lanes share one scale set by the longest run but at least ten minutes wide. Ticks
 * are drawn every step minutes chosen by tickMinutes. Each lane then gets a label, bands for
 * stretches of consecutive entries on the same problem, and a mark per entry with a hover title,
 * placed by x() from its sinceStart.
 */
#include "report/timeline_svg.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "report/output_text.h"

namespace answerbook::report {
namespace {

// kRight leaves room for half of the last tick's label ("480 min"), which
// is centred on its tick.
constexpr double kWidth = 720, kLeft = 92, kRight = 30, kTop = 22, kLane = 38;

// A band's colour by the letter of its problem (A to F); grey for the rest.
const char* bandColour(const Entry& e) {
  constexpr std::array<const char*, 6> kColours = {"#cfe3f7", "#d5efcd", "#fde0bf", "#e4d6f5", "#f8d3da", "#cdeeea"};
  if (e.place != Entry::Place::Problem || e.problemCode.empty()) return "#e6e6e6";
  const char letter = e.problemCode.front();
  return letter >= 'A' && letter <= 'F' ? kColours[static_cast<std::size_t>(letter - 'A')] : "#e6e6e6";
}

std::string bandLabel(const Entry& e) {
  switch (e.place) {
    case Entry::Place::Problem:
      return e.problemCode;
    case Entry::Place::BeforeFirstLine:
      return "before";
    case Entry::Place::AfterLastLine:
      return "after";
    case Entry::Place::OtherLine:
      return "";
  }
  return "";
}

// Minutes between ticks for a scale of `total` seconds: at most eight ticks.
long tickMinutes(long total) {
  // Takes the first step whose count of whole steps stays at or under eight. For a 45-minute
  // scale, 1, 2 and 5 minutes give 45, 22 and 9, so the step is 10.
  for (long step : {1L, 2L, 5L, 10L, 15L, 30L, 60L, 120L, 240L, 480L, 720L}) {
    if (total / (step * 60) <= 8) return step;
  }
  return 1440;
}

}  // namespace

void appendTimeline(std::string& html, const StudentRecord& record) {
  if (record.runs.empty()) return;
  long scale = 10 * 60;  // at least ten minutes wide
  // The scale is the longest time from a run's start to its last timed entry. A run without any
  // timed entry counts as 0.
  for (const Run& run : record.runs) scale = std::max(scale, run.lastSeconds().value_or(0));
  const double span = kWidth - kLeft - kRight;
  // Maps seconds onto the 598 units between the margins. With a 600-second scale, 300 seconds
  // lands at 92 + 299 = 391; times outside 0 to scale are clamped to the edges.
  const auto x = [&](long seconds) {
    return kLeft + span * static_cast<double>(std::clamp(seconds, 0L, scale)) / scale;
  };
  // One lane per run below the axis labels, plus 6 units: two runs give 22 + 76 + 6 = 104.
  const double height = kTop + kLane * static_cast<double>(record.runs.size()) + 6;

  fmt::format_to(
      std::back_inserter(html),
      FMT_COMPILE("<svg class=\"timeline\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" role=\"img\" "
                  "aria-label=\"time line of the runs, minutes from each start\">\n"),
      oneDecimal(kWidth), oneDecimal(height));
  const long step = tickMinutes(scale);
  for (long m = 0; m * 60 <= scale; m += step) {
    fmt::format_to(std::back_inserter(html),
                   FMT_COMPILE("<line class=\"tick\" x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\"/>"
                               "<text class=\"axis\" x=\"{0}\" y=\"{3}\">{4} min</text>\n"),
                   oneDecimal(x(m * 60)), oneDecimal(kTop - 4), oneDecimal(height - 4), oneDecimal(kTop - 8), m);
  }
  for (std::size_t r = 0; r < record.runs.size(); ++r) {
    const Run& run = record.runs[r];
    const double top = kTop + kLane * static_cast<double>(r);
    const double middle = top + kLane / 2;
    fmt::format_to(std::back_inserter(html), FMT_COMPILE("<text class=\"lane\" x=\"4\" y=\"{}\">run {}</text>"),
                   oneDecimal(middle - 2), run.number);
    fmt::format_to(std::back_inserter(html), FMT_COMPILE("<text class=\"laneDate\" x=\"4\" y=\"{}\">"),
                   oneDecimal(middle + 11));
    appendHtmlText(html, run.date.substr(0, 5) + " " + run.time.substr(0, 5));
    html += "</text>\n";
    // The bands: from the entry before a problem's first entry to its last.
    long from = 0;
    // Each pass takes the longest stretch of consecutive entries with the same place and problem.
    // Coming back to a problem later starts a new band.
    for (std::size_t i = 0; i < run.entries.size();) {
      std::size_t j = i;
      long to = from;
      while (j < run.entries.size() && run.entries[j].place == run.entries[i].place &&
             run.entries[j].problem == run.entries[i].problem) {
        to = std::max(to, run.entries[j].sinceStart.value_or(to));
        ++j;
      }
      // A band stays at least 3 units wide, so a stretch that took no time is still visible.
      const double left = x(from), right = std::max(x(to), left + 3);
      fmt::format_to(
          std::back_inserter(html), "<rect class=\"band\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>",
          oneDecimal(left), oneDecimal(top + 4), oneDecimal(right - left), kLane - 8, bandColour(run.entries[i]));
      const std::string label = bandLabel(run.entries[i]);
      // The label is drawn only when the band allows 8 units per character, so a two-letter code
      // needs 16.
      if (!label.empty() && right - left >= 8.0 * static_cast<double>(label.size())) {
        fmt::format_to(std::back_inserter(html), FMT_COMPILE("<text class=\"band\" x=\"{}\" y=\"{}\">"),
                       oneDecimal((left + right) / 2), oneDecimal(top + 14));
        appendHtmlText(html, label);
        html += "</text>";
      }
      html += '\n';
      from = to;
      i = j;
    }
    // The marks, one per entry; an entry without a readable time stands
    // where the one before it stood.
    long at = 0;
    for (const Entry& e : run.entries) {
      at = e.sinceStart.value_or(at);
      const double cx = x(at), cy = middle + 4;
      const std::string classes =
          std::string("mark ") + (e.notes ? "note" : "response") + (e.findings.empty() ? "" : " flagged");
      if (e.notes) {
        // The path starts 5 above the centre and steps right-down, left-down and left-up, closing
        // a diamond 10 units wide and high.
        fmt::format_to(std::back_inserter(html), FMT_COMPILE("<path class=\"{}\" d=\"M{} {}l5 5-5 5-5-5z\">"), classes,
                       oneDecimal(cx), oneDecimal(cy - 5));
      } else {
        fmt::format_to(std::back_inserter(html), FMT_COMPILE("<circle class=\"{}\" cx=\"{}\" cy=\"{}\" r=\"4.5\">"),
                       classes, oneDecimal(cx), oneDecimal(cy));
      }
      html += "<title>";
      // The hover title gives the time, the kind, the problem code when on a problem, the length,
      // and only the first finding.
      appendHtmlText(html, e.time + " " + (e.notes ? "note" : "response") +
                               (e.place == Entry::Place::Problem ? " to " + e.problemCode : std::string()) + ", " +
                               std::to_string(e.length) + " characters" +
                               (e.findings.empty() ? "" : ": " + e.findings.front()));
      html += e.notes ? "</title></path>\n" : "</title></circle>\n";
    }
  }
  html += "</svg>\n";
}

}  // namespace answerbook::report
