/*
 * Runs the report command. Arguments are parsed with CLI11, each input must exist, and the CSV and
 * HTML outputs must differ and must neither lie in a folder read nor be a file read; only then are
 * outputs removed and opened. Each student's files are read into a StudentRecord in turn, handed
 * to the terminal, CSV and HTML outputs, and cut down to a StudentLine in the ClassSummary. The
 * outputs are finished after every student, since the overviews need them all; the exit status
 * follows from the summary's findings, or is kBadUsage when the arguments or an output fail.
 */
#include "report/report_command.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "report/class_files.h"
#include "report/csv_output.h"
#include "report/html_output.h"
#include "report/student_record.h"
#include "report/terminal_output.h"

namespace answerbook::report {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProgram = "answerbook-report";

constexpr const char* kDescription =
    "Reads the record files that answerbook writes for each student (masterFile_NAME.txt, send_MMDDNAME.txt, "
    "notes_NAME.txt), checks them, and reports the class student by student and run by run.";

constexpr const char* kFooter = R"(
Each FILE is a record file; each FOLDER is read with every folder in it. A
record file is known by its name, or, named otherwise, by its first blocks.

What is checked, each finding with its file and line:
  - every block whole: a header block or an entry cut short (with its bytes),
    lines the program did not write, line ends other than CR LF, a file that
    ends inside a line, time stamps not of their fixed forms;
  - time running backwards within a run (the computer's clock may have been
    set back; the end of daylight saving time does this too);
  - a file saved again in UTF-8, with or without a byte order mark (still
    read, and said so);
  - master against send: the send file of a day holds the master's runs of
    that day, entry for entry, with the same lines answered and the same
    texts; a note stands in the master, send and notes files alike.

What is reported for each student and run: name, initials, assignment and
title, when it started, the order of the six problems drawn, and for each
entry its problem, time, minutes since the entry before, kind and length;
a run started more than once on a day; entries after the last line.
Files whose names differ only in letter case are one student's.

The terminal shows a table (control characters in the files are shown as
\xNN); --csv writes one row per entry (UTF-8, every field quoted); --html
writes one page for the class with a time line per student, which needs
nothing else to be shown and prints on A4. Nothing is written into the
folders read.

Exit status: 0 every file whole and consistent, 1 something was found,
2 bad usage or an output that could not be written.
)";

// Whether `inner` is `folder` or lies in it.
bool within(const fs::path& inner, const fs::path& folder) {
  // Compares whole path components, not characters: /a/bc is not within /a/b, and an `inner`
  // shorter than `folder` runs out and is not within it.
  auto f = folder.begin();
  auto i = inner.begin();
  for (; f != folder.end(); ++f, ++i) {
    if (i == inner.end() || *i != *f) return false;
  }
  return true;
}

// Why an output may not go where it was asked to, or nothing.
std::optional<std::string> refusedOutput(const fs::path& output, const ClassFiles& found) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists, so an output not yet made can
  // still be looked at.
  const fs::path real = fs::weakly_canonical(output, error);
  if (error) return "cannot be looked at: " + error.message();
  for (const fs::path& folder : found.folders) {
    // The output's parent is checked, so a file at any depth under a folder read is refused.
    if (within(real.parent_path(), folder)) {
      return "lies in the folder " + utf8Of(folder) + ", which is read: the report writes nothing there";
    }
  }
  for (const fs::path& file : found.files) {
    if (real == file) return "is a file that is read";
  }
  return std::nullopt;
}

// An output is made anew rather than written over: a file cut to nothing
// and written again is pushed to the disk when it is closed (ext4 does so
// to keep it safe from a crash), which costs as long as writing it there.
void makeAnew(const fs::path& output) {
  std::error_code error;
  // symlink_status does not follow a link: only a regular file itself is removed, and a failed
  // removal is ignored.
  if (fs::is_regular_file(fs::symlink_status(output, error))) fs::remove(output, error);
}

}  // namespace

int runReport(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, kProgram);
  app.footer(kFooter);
  app.get_formatter()->column_width(24);
  std::vector<std::string> inputs;
  std::string csv, html;
  bool quiet = false;
  app.add_option("FILE_OR_FOLDER", inputs, "record files, or folders that hold them")
      ->required()
      ->type_name("FILE|FOLDER");
  app.add_option("--csv", csv, "also write one row per entry to this CSV file")->type_name("FILE");
  app.add_option("--html", html, "also write the class as one page to this HTML file")->type_name("FILE");
  app.add_flag("-q,--quiet", quiet, "show only the findings and the last line");
  try {
    // CLI11's parse of a vector takes the arguments from its back, so they are reversed first.
    std::reverse(args.begin(), args.end());
    app.parse(args);
  } catch (const CLI::CallForHelp& e) {
    // app.exit writes the help to `out` and returns its status.
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << e.what() << "\nRun " << kProgram << " --help for what it takes.\n";
    return kBadUsage;
  }

  std::vector<fs::path> paths;
  for (const std::string& input : inputs) {
    const fs::path path = pathOfUtf8(input);
    std::error_code error;
    // With symlink_status, a link whose target is gone still counts as given.
    if (!fs::exists(fs::symlink_status(path, error))) {
      err << kProgram << ": " << input << ": no such file or folder\n";
      return kBadUsage;
    }
    paths.push_back(path);
  }
  // The two names are compared as typed, so only the same spelling is caught here.
  if (!csv.empty() && csv == html) {
    err << kProgram << ": --csv and --html name the same file\n";
    return kBadUsage;
  }

  ClassFiles found = findClassFiles(paths);
  // Each option is checked against what findClassFiles found before any output file is removed or
  // made.
  for (const auto& [option, file] : {std::pair{"--csv", &csv}, std::pair{"--html", &html}}) {
    if (file->empty()) continue;
    if (const std::optional<std::string> why = refusedOutput(pathOfUtf8(*file), found)) {
      err << kProgram << ": " << option << " " << *file << " " << *why << "\n";
      return kBadUsage;
    }
  }

  TerminalOutput terminal(out, quiet);
  std::unique_ptr<CsvOutput> csvOut;
  std::unique_ptr<HtmlOutput> htmlOut;
  if (!csv.empty()) {
    makeAnew(pathOfUtf8(csv));
    csvOut = std::make_unique<CsvOutput>(pathOfUtf8(csv));
    if (!csvOut->ok()) {
      err << kProgram << ": --csv " << csv << " cannot be written\n";
      return kBadUsage;
    }
  }
  // The summary's paths, sayings and file counts are set before the HTML output is made: its
  // constructor sizes the space kept for the overview from them and from the number of students.
  ClassSummary summary;
  summary.inputs = inputs;
  summary.said = std::move(found.said);
  summary.recordFiles = found.fileCount;
  summary.otherFiles = found.others;
  if (!html.empty()) {
    makeAnew(pathOfUtf8(html));
    htmlOut = std::make_unique<HtmlOutput>(pathOfUtf8(html), summary, found.students.size());
    if (!htmlOut->ok()) {
      err << kProgram << ": --html " << html << " cannot be written\n";
      return kBadUsage;
    }
  }

  // One student at a time: what the outputs keep of each is a line.
  for (auto& [key, files] : found.students) {
    const StudentRecord record = readStudent(files);
    terminal.student(record);
    if (csvOut) csvOut->student(record);
    if (htmlOut) htmlOut->student(record);
    StudentLine line{
        record.name, record.initials, record.files.size(), record.runs.size(), record.entries(), record.findings(), 0};
    // The seconds sum each run's last entry time since its start; a run with no timed entry adds
    // 0.
    for (const Run& run : record.runs) line.seconds += run.lastSeconds().value_or(0);
    summary.students.push_back(std::move(line));
    // The student's file list is emptied once its record is built; nothing reads it afterwards.
    files.files.clear();
  }
  // The terminal is finished before the files, so the table's last line appears even when an
  // output then fails.
  terminal.finish(summary);
  if (csvOut && !csvOut->finish()) {
    err << kProgram << ": --csv " << csv << " could not be written whole\n";
    return kBadUsage;
  }
  if (htmlOut && !htmlOut->finish(summary)) {
    err << kProgram << ": --html " << html << " could not be written whole\n";
    return kBadUsage;
  }
  // Exit status 1 when the summary counts any finding, else 0.
  return summary.findings() > 0 ? kSomethingFound : kWholeAndConsistent;
}

}  // namespace answerbook::report
