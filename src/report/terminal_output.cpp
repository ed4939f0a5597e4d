/*
 * Writes the class report as plain text to a stream. student() renders one StudentRecord as a
 * summary line, its file list, an entry table per run, and its findings and remarks. finish() adds
 * the class-wide messages and a totals line. Record texts are Windows-1252 and pass through
 * terminal(), while file names are UTF-8 and pass through terminalUtf8(). Each call builds its
 * text in one string and writes it once; with quiet set, only findings and the last line remain.
 */
#include "report/terminal_output.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "report/output_text.h"

namespace answerbook::report {
namespace {

// Bytes kept of an entry's text in the table. In Windows-1252 each byte is one character, so a
// 75-character response shows its first 60 and an ellipsis.
constexpr std::size_t kExcerpt = 60;

std::string terminal(std::string_view cp1252) {
  std::string out;
  appendTerminalText(out, cp1252, true);
  return out;
}

std::string terminalUtf8(std::string_view utf8) {
  std::string out;
  appendTerminalUtf8(out, utf8);
  return out;
}

std::string excerpt(std::string_view cp1252) {
  std::string out = terminal(cp1252.substr(0, kExcerpt));
  if (cp1252.size() > kExcerpt) out += "\u2026";
  return out;
}

// Problems are counted from 1 on screen, so problem 0 with code E4 shows as "1 E4".
std::string placeOf(const Entry& e) {
  switch (e.place) {
    case Entry::Place::Problem:
      return fmt::format(FMT_COMPILE("{} {}"), e.problem + 1, terminal(e.problemCode));
    case Entry::Place::BeforeFirstLine:
      return "before 1";
    case Entry::Place::AfterLastLine:
      return "after end";
    case Entry::Place::OtherLine:
      return "other";
  }
  return "";
}

// Shows a gap in minutes, so 90 seconds passes 1.5 to oneDecimal; a missing time shows "?".
std::string minutesOf(const std::optional<long>& seconds) {
  return seconds ? oneDecimal(static_cast<double>(*seconds) / 60.0) : "?";
}

// One message per line: the file, its line number only when above 0, then the message, as in
// "notes.txt:12: text".
void appendSaid(std::string& out, const Said& s, const char* indent) {
  out += indent;
  out += terminalUtf8(s.file);
  if (s.line > 0) out += fmt::format(FMT_COMPILE(":{}"), s.line);
  out += ": ";
  out += terminal(s.what);
  out += '\n';
}

}  // namespace

void TerminalOutput::student(const StudentRecord& record) {
  std::string out;
  const std::size_t findings = record.findings();
  // Quiet mode prints no header, files or tables, only the student's findings, unindented.
  if (quiet_) {
    for (const Said& s : record.said) {
      if (s.finding) appendSaid(out, s, "");
    }
    out_ << out;
    return;
  }
  out += fmt::format(
      FMT_COMPILE("{}{}: {} {}, {} {}, {} {}, {}\n"), terminal(record.name),
      record.initials.empty() ? "" : " (" + terminal(record.initials) + ")", record.files.size(),
      record.files.size() == 1 ? "file" : "files", record.runs.size(), record.runs.size() == 1 ? "run" : "runs",
      record.entries(), record.entries() == 1 ? "entry" : "entries",
      findings == 0 ? "whole and consistent"
                    : fmt::format(FMT_COMPILE("{} {}"), findings, findings == 1 ? "finding" : "findings"));
  for (const FileSummary& f : record.files) {
    out += fmt::format(FMT_COMPILE("  {} ({}{})\n"), terminalUtf8(f.shown), records::kindName(f.kind),
                       f.form == records::TextForm::Cp1252 ? "" : ", UTF-8");
  }
  for (const Run& run : record.runs) {
    if (run.header) {
      out += fmt::format(FMT_COMPILE("  run {}: assignment {}, {}; started {} {}"), run.number,
                         terminal(run.assignment), terminal(run.title), terminal(run.date), terminal(run.time));
    } else {
      out +=
          fmt::format(FMT_COMPILE("  run {}: entries from {} without a header block"), run.number, terminal(run.date));
    }
    if (!run.problemOrder.empty()) {
      std::string order;
      for (const std::string& p : run.problemOrder) order += (order.empty() ? "" : ", ") + terminal(p);
      out += "; problems " + order;
    }
    // The start count appears only when the program was started more than once that day.
    if (run.startsThatDay > 1) {
      out += fmt::format(FMT_COMPILE("; start {} of {} that day"), run.startOfDay, run.startsThatDay);
    }
    out += '\n';
    if (run.entries.empty()) continue;
    out += fmt::format(FMT_COMPILE("    {:<8}  {:>6}  {:<8}  {:<9}  {:>6}  {}\n"), "time", "+min", "kind", "problem",
                       "chars", "text");
    for (const Entry& e : run.entries) {
      // Times are cut to eight characters to fit the column; "! " before the excerpt marks an
      // entry with any finding.
      out += fmt::format(FMT_COMPILE("    {:<8}  {:>6}  {:<8}  {:<9}  {:>6}  {}{}\n"), terminal(e.time.substr(0, 8)),
                         minutesOf(e.sincePrevious), e.notes ? "note" : "response", placeOf(e), e.length,
                         e.findings.empty() ? "" : "! ", excerpt(e.text));
    }
  }
  // Findings come first and remarks after, each under a heading written only when at least one
  // message of its kind exists.
  bool heading = false;
  for (const Said& s : record.said) {
    if (!s.finding) continue;
    if (!heading) out += "  findings:\n";
    heading = true;
    appendSaid(out, s, "    ");
  }
  heading = false;
  for (const Said& s : record.said) {
    if (s.finding) continue;
    if (!heading) out += "  remarks:\n";
    heading = true;
    appendSaid(out, s, "    ");
  }
  out += '\n';
  out_ << out;
}

void TerminalOutput::finish(const ClassSummary& summary) {
  std::string out;
  for (const Said& s : summary.said) {
    // Class-wide findings always print, remarks only outside quiet mode.
    if (s.finding || !quiet_) appendSaid(out, s, "");
  }
  std::size_t runs = 0, entries = 0;
  // Run and entry totals are summed from the per-student lines rather than counted again from the
  // records.
  for (const StudentLine& s : summary.students) runs += s.runs, entries += s.entries;
  const std::size_t findings = summary.findings();
  out += fmt::format(FMT_COMPILE("{} {}, {} record {}, {} {}, {} {}"), summary.students.size(),
                     summary.students.size() == 1 ? "student" : "students", summary.recordFiles,
                     summary.recordFiles == 1 ? "file" : "files", runs, runs == 1 ? "run" : "runs", entries,
                     entries == 1 ? "entry" : "entries");
  if (summary.otherFiles > 0) {
    out += fmt::format(FMT_COMPILE("; {} other {} left out"), summary.otherFiles,
                       summary.otherFiles == 1 ? "file" : "files");
  }
  out += findings == 0 ? ": every file whole and consistent\n"
                       : fmt::format(FMT_COMPILE(": {} {}\n"), findings, findings == 1 ? "finding" : "findings");
  out_ << out;
  out_.flush();
}

}  // namespace answerbook::report
