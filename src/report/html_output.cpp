/*
 * Writes the report as one standalone HTML page, with the class overview at the top although its
 * numbers are only known at the end. The constructor works out the size of the largest overview
 * the known summary could give and moves the write position past that space. student() appends
 * each student's section there, and finish() appends the closing tags, returns to the start and
 * writes the real head and overview rows, padding with spaces to the end of the space. The calls
 * must run in that order: constructor, student() once for each student, then finish() once.
 */
#include "report/html_output.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "report/output_text.h"
#include "report/timeline_svg.h"

namespace answerbook::report {
namespace {

// The most characters of a name or initials that the overview shows.
constexpr std::size_t kOverviewName = 100;

// Nothing may be fetched or run: the page stands alone, also when a
// student's answer holds markup (which is escaped anyway).
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";

constexpr const char* kStyle = R"(</title>
<style>
body { font: 15px/1.45 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #1b1b1b; background: #fff;
       max-width: 980px; margin: 20px auto; padding: 0 18px; }
h1 { font-size: 1.55em; margin: 0 0 .15em; }
h2 { font-size: 1.3em; margin: 0 0 .2em; }
h2 small { font-weight: normal; color: #555; }
h3 { font-size: 1.08em; margin: 1.1em 0 .2em; }
h4 { font-size: .98em; margin: .9em 0 .1em; color: #24466b; }
p.lead, p.status, p.run { margin: .1em 0 .5em; color: #333; }
table.overview { border-collapse: collapse; width: 100%; margin: .6em 0 1.2em; }
table.overview th, table.overview td { text-align: left; padding: 3px 8px; border-bottom: 1px solid #d9d9d9; }
table.overview td.n, table.overview th.n { text-align: right; font-variant-numeric: tabular-nums; }
.ok { color: #17652a; }
.bad { color: #b00020; font-weight: bold; }
section.student { border-top: 3px solid #2b2b2b; margin-top: 1.8em; padding-top: .6em; }
ul.files { margin: .2em 0 .6em; padding-left: 1.2em; color: #444; font-size: .92em; }
div.findings, div.remarks { padding: .3em .8em; margin: .5em 0; font-size: .93em; }
div.findings { background: #fdecea; border-left: 4px solid #b00020; }
div.remarks { background: #f3f3f3; border-left: 4px solid #8a8a8a; }
div.findings ul, div.remarks ul { margin: .2em 0; padding-left: 1.1em; }
code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: .9em; }
svg.timeline { display: block; width: 100%; height: auto; margin: .4em 0 .6em; }
svg text { font: 11px "DejaVu Sans", sans-serif; fill: #333; }
svg text.axis { fill: #666; text-anchor: middle; }
svg text.lane { font-weight: bold; }
svg text.laneDate { fill: #666; font-size: 10px; }
svg text.band { text-anchor: middle; font-size: 10px; fill: #222; }
svg line.tick { stroke: #e2e2e2; stroke-width: 1; }
svg .mark { stroke: #fff; stroke-width: 1.2; }
svg .mark.response { fill: #1f4e8c; }
svg .mark.note { fill: #b35c00; }
svg .mark.flagged { fill: #d0001f; stroke: #5a0000; stroke-width: 1.5; }
p.legend { font-size: .8em; color: #555; margin: -.3em 0 .6em; }
p.legend .response { color: #1f4e8c; } p.legend .note { color: #b35c00; } p.legend .finding { color: #d0001f; }
p.question { color: #666; font-size: .85em; margin: 0 0 .2em; }
article.entry { border-left: 4px solid #8fb0d6; margin: .35em 0 .5em; padding: .15em .7em; break-inside: avoid; }
article.entry.note { border-left-color: #e0a050; background: #fff9f0; }
article.entry.flagged { border-left-color: #d0001f; background: #fdecea; }
p.meta { margin: 0; font-size: .85em; color: #555; }
p.meta b { color: #1b1b1b; }
pre.text { white-space: pre-wrap; overflow-wrap: anywhere; margin: .15em 0 .2em;
           font: 14px/1.4 "DejaVu Sans Mono", "Liberation Mono", monospace; }
ul.flags { margin: .1em 0 .2em; padding-left: 1.1em; color: #b00020; font-size: .88em; }
a { color: #1f4e8c; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  section.student { break-before: page; border-top: none; margin-top: 0; }
  h2, h3, h4 { break-after: avoid; }
  svg.timeline, table.overview tr { break-inside: avoid; }
  pre.text { font-size: 9.5pt; }
  a { color: inherit; text-decoration: none; }
}
</style>
</head>
<body>
)";

// Texts from the records go through appendHtmlText, while paths and inputs, which are UTF-8, go
// through htmlUtf8.
std::string html(std::string_view cp1252) {
  std::string out;
  appendHtmlText(out, cp1252);
  return out;
}

std::string htmlUtf8(std::string_view utf8) {
  std::string out;
  appendHtmlUtf8(out, utf8);
  return out;
}

std::string placeHeading(const Entry& e, const Run& run) {
  switch (e.place) {
    case Entry::Place::Problem:
      return fmt::format(FMT_COMPILE("Problem {} of {}: {}"), e.problem + 1,
                         run.problemOrder.empty() ? 6 : run.problemOrder.size(), html(e.problemCode));
    case Entry::Place::BeforeFirstLine:
      return "Before the first line was shown";
    case Entry::Place::AfterLastLine:
      return "After the last line of the exam";
    case Entry::Place::OtherLine:
      return "Another line";
  }
  return "";
}

void appendSaidList(std::string& out, const std::vector<Said>& said, bool findings) {
  std::size_t count = 0;
  // Counting first means that a kind with no items writes no box at all.
  for (const Said& s : said) count += s.finding == findings;
  if (count == 0) return;
  out += findings ? "<div class=\"findings\"><b>Findings</b><ul>\n" : "<div class=\"remarks\"><b>Remarks</b><ul>\n";
  for (const Said& s : said) {
    if (s.finding != findings) continue;
    // A line of 0 leaves the :line part out.
    out += "<li><code>" + htmlUtf8(s.file) + (s.line > 0 ? fmt::format(FMT_COMPILE(":{}"), s.line) : "") + "</code> " +
           html(s.what) + "</li>\n";
  }
  out += "</ul></div>\n";
}

std::string minutes(long seconds) { return oneDecimal(static_cast<double>(seconds) / 60.0) + " min"; }

// A name as long as the overview shows it.
std::string shortened(const std::string& cp1252) {
  // A longer name keeps its first kOverviewName bytes, plus one more character that marks the cut.
  return cp1252.size() <= kOverviewName ? cp1252 : cp1252.substr(0, kOverviewName) + "\x85";
}

// Everything above the students down to the overview's rows: the head,
// what was read, what was said about files and folders.
std::string head(const ClassSummary& summary, std::size_t students, std::size_t findings) {
  std::string out = kHead;
  // The page title goes between kHead and kStyle.
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("Record files of {} {}"), students,
                 students == 1 ? "student" : "students");
  out += kStyle;
  out += "<h1>Record files of the class</h1>\n<p class=\"lead\">";
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("{} record {} of {} {} read from "), summary.recordFiles,
                 summary.recordFiles == 1 ? "file" : "files", students, students == 1 ? "student" : "students");
  for (std::size_t i = 0; i < summary.inputs.size(); ++i) {
    out += (i > 0 ? ", <code>" : "<code>") + htmlUtf8(summary.inputs[i]) + "</code>";
  }
  out += findings == 0 ? ": <span class=\"ok\">every file whole and consistent</span>."
                       : fmt::format(FMT_COMPILE(": <span class=\"bad\">{} {}</span>."), findings,
                                     findings == 1 ? "finding" : "findings");
  if (summary.otherFiles > 0) {
    fmt::format_to(std::back_inserter(out), FMT_COMPILE(" {} other {} in the folders left out."), summary.otherFiles,
                   summary.otherFiles == 1 ? "file" : "files");
  }
  out += "</p>\n";
  appendSaidList(out, summary.said, true);
  appendSaidList(out, summary.said, false);
  out +=
      "<table class=\"overview\">\n<thead><tr><th>Student</th><th>Initials</th><th class=\"n\">Runs</th>"
      "<th class=\"n\">Entries</th><th class=\"n\">Time worked</th><th class=\"n\">Findings</th></tr></thead>\n"
      "<tbody>\n";
  return out;
}

// A student's row of the overview.
std::string row(std::size_t number, const StudentLine& s) {
  // The link points to the id that student() gives the section with the same number.
  return fmt::format(FMT_COMPILE("<tr><td><a href=\"#student-{}\">{}</a></td><td>{}</td><td class=\"n\">{}</td>"
                                 "<td class=\"n\">{}</td><td class=\"n\">{}</td><td class=\"n {}\">{}</td></tr>\n"),
                     number, html(shortened(s.name)), html(shortened(s.initials)), s.runs, s.entries,
                     durationText(s.seconds), s.findings == 0 ? "ok" : "bad",
                     s.findings == 0 ? std::string("none") : std::to_string(s.findings));
}

constexpr std::string_view kTableEnd = "</tbody></table>\n";

}  // namespace

// The file is opened for both reading and writing so that finish() can seek back to its start.
HtmlOutput::HtmlOutput(const std::filesystem::path& path, const ClassSummary& known, std::size_t students)
    : out_(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc) {
  // The largest overview: every count as long as a count can be, every name
  // and initials as long as the overview shows them, each character one
  // that takes the most bytes escaped.
  ClassSummary largest = known;
  // The space reserved is one head and one row per student, each built from the largest values.
  // SIZE_MAX and LONG_MAX have the most digits, and the row number students is the widest a row
  // can take. A name of 100 quotes and an x is cut to 100 quotes plus the marker. inputs and said
  // come from known, so the overview fits only if finish() gets no more of those, and no more
  // students.
  largest.recordFiles = largest.otherFiles = SIZE_MAX;
  const std::string longestName = std::string(kOverviewName, '"') + "x";
  const StudentLine longest{longestName, longestName, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, LONG_MAX};
  kept_ = head(largest, students, SIZE_MAX).size() + students * row(students, longest).size() + kTableEnd.size();
  // Student sections start at kept_, and the skipped bytes are filled in by finish().
  out_.seekp(static_cast<std::streamoff>(kept_));
}

void HtmlOutput::student(const StudentRecord& record) {
  // buffer_ is reused from one student to the next.
  std::string& out = buffer_;
  out.clear();
  // Numbers run from 1 in call order, and finish() numbers its rows in the order of
  // summary.students, so the overview links match only when both orders agree.
  const std::size_t number = ++students_;
  const std::size_t findings = record.findings();
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("<section class=\"student\" id=\"student-{}\">\n<h2>{}"), number,
                 html(record.name));
  if (!record.initials.empty()) out += " <small>" + html(record.initials) + "</small>";
  out += "</h2>\n";
  fmt::format_to(std::back_inserter(out), "<p class=\"status\">{} {} &middot; {} {} &middot; {} {} &middot; {}</p>\n",
                 record.files.size(), record.files.size() == 1 ? "file" : "files", record.runs.size(),
                 record.runs.size() == 1 ? "run" : "runs", record.entries(),
                 record.entries() == 1 ? "entry" : "entries",
                 findings == 0 ? "<span class=\"ok\">whole and consistent</span>"
                               : fmt::format(FMT_COMPILE("<span class=\"bad\">{} {}</span>"), findings,
                                             findings == 1 ? "finding" : "findings"));
  out += "<ul class=\"files\">\n";
  for (const FileSummary& f : record.files) {
    out += "<li><code>" + htmlUtf8(f.shown) + "</code> " + records::kindName(f.kind) +
           (f.form == records::TextForm::Cp1252 ? "" : ", saved again in UTF-8") + "</li>\n";
  }
  out += "</ul>\n";
  appendSaidList(out, record.said, true);
  appendSaidList(out, record.said, false);
  appendTimeline(out, record);
  // The legend is shown only when there is a timeline of runs to explain.
  if (!record.runs.empty()) {
    out +=
        "<p class=\"legend\"><span class=\"response\">&#9679;</span> response &nbsp; <span class=\"note\">&#9670;"
        "</span> note &nbsp; <span class=\"finding\">&#9679;</span> with a finding &nbsp; bands: each problem, from "
        "the entry before it to its last entry; minutes from the start of each run</p>\n";
  }

  for (const Run& run : record.runs) {
    fmt::format_to(std::back_inserter(out), FMT_COMPILE("<section class=\"run\"><h3>Run {}"), run.number);
    // A run without a header block is named by its date alone.
    if (run.header) {
      out += " &middot; started " + html(run.date) + " " + html(run.time) + " &middot; " + html(run.title);
    } else {
      out += " &middot; entries of " + html(run.date) + " without a header block";
    }
    out += "</h3>\n<p class=\"run\">";
    if (!run.problemOrder.empty()) {
      std::string order;
      for (const std::string& p : run.problemOrder) order += (order.empty() ? "" : ", ") + p;
      out += "Problem order " + html(order) + ". ";
    }
    if (const std::optional<long> last = run.lastSeconds()) out += "Last entry after " + minutes(*last) + ". ";
    if (run.startsThatDay > 1) {
      fmt::format_to(std::back_inserter(out), FMT_COMPILE("Start {} of {} on that day."), run.startOfDay,
                     run.startsThatDay);
    }
    out += "</p>\n";
    for (std::size_t i = 0; i < run.entries.size(); ++i) {
      const Entry& e = run.entries[i];
      // A heading starts each stretch of entries at one place and problem, so a return to an
      // earlier problem gets another heading.
      const bool newPlace = i == 0 || e.place != run.entries[i - 1].place || e.problem != run.entries[i - 1].problem;
      if (newPlace) {
        out += "<h4>" + placeHeading(e, run) + "</h4>\n";
        // An instruction line says no more than the heading and the run's
        // problem order; any other line is shown.
        if (e.place == Entry::Place::OtherLine) out += "<p class=\"question\">" + html(e.question) + "</p>\n";
      }
      // The id joins the student number, the run number and the entry's one-based index within the
      // run.
      fmt::format_to(std::back_inserter(out),
                     FMT_COMPILE("<article class=\"entry {}{}\" id=\"s{}-r{}-e{}\">\n<p class=\"meta\"><b>"),
                     e.notes ? "note" : "response", e.findings.empty() ? "" : " flagged", number, run.number, i + 1);
      out += html(e.time) + "</b> &middot; " + (e.notes ? "note" : "response");
      if (e.sincePrevious) out += " &middot; " + minutes(*e.sincePrevious) + " after the one before";
      fmt::format_to(std::back_inserter(out),
                     FMT_COMPILE(" &middot; {} characters &middot; <code>{}</code> line {}</p>\n"), e.length,
                     htmlUtf8(utf8Of(pathOfUtf8(record.files[e.file].shown).filename())), e.line);
      out += "<pre class=\"text\">";
      appendHtmlText(out, e.text);
      out += "</pre>\n";
      if (!e.findings.empty()) {
        out += "<ul class=\"flags\">";
        for (const std::string& f : e.findings) out += "<li>" + html(f) + "</li>";
        out += "</ul>\n";
      }
      out += "</article>\n";
    }
    out += "</section>\n";
  }
  out += "</section>\n";
  // Written at the current position, just after the previous section or, for the first student,
  // after the reserved space.
  out_.write(out.data(), static_cast<std::streamsize>(out.size()));
}

bool HtmlOutput::finish(const ClassSummary& summary) {
  // The closing tags go after the last student, before the write position moves back to the start.
  out_ << "</body>\n</html>\n";
  out_.seekp(0);
  std::size_t written = 0;
  const auto write = [&](std::string_view part) {
    out_.write(part.data(), static_cast<std::streamsize>(part.size()));
    written += part.size();
  };
  write(head(summary, summary.students.size(), summary.findings()));
  for (std::size_t i = 0; i < summary.students.size(); ++i) write(row(i + 1, summary.students[i]));
  write(kTableEnd);
  // At least one reserved byte must be left for the closing newline, so an overview of kept_ bytes
  // or more makes finish() return false.
  if (written >= kept_) return false;
  // What the overview leaves of its place: blank lines between it and the first student.
  const std::string blanks(4096, ' ');
  while (written + 1 < kept_) write(std::string_view(blanks).substr(0, std::min(blanks.size(), kept_ - written - 1)));
  write("\n");
  out_.flush();
  out_.close();
  // The result covers every write since the file was opened, because the stream's fail flag stays
  // set once raised.
  return !out_.fail();
}

}  // namespace answerbook::report
