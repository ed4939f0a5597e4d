/*
 * Writes the table of entries as CSV. The constructor opens the file, emptying it, and writes the
 * byte order mark and the header row. student() then appends one row for each entry of each of a
 * student's runs, and finish() flushes and closes the file, reporting whether any write failed.
 * finish() is called once, after the last student.
 */
#include "report/csv_output.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "report/output_text.h"

namespace answerbook::report {
namespace {

// Seconds are shown as minutes through oneDecimal, so 90 seconds are passed as 1.5; an entry
// without the value gets an empty field.
std::string minutes(const std::optional<long>& seconds) {
  return seconds ? oneDecimal(static_cast<double>(*seconds) / 60.0) : std::string();
}

std::string problemOf(const Entry& e) {
  switch (e.place) {
    case Entry::Place::Problem:
      // problem counts from zero, so problem 2 with code E4 is written as 3 E4.
      return fmt::format(FMT_COMPILE("{} {}"), e.problem + 1, e.problemCode);
    case Entry::Place::BeforeFirstLine:
      return "before the first line";
    case Entry::Place::AfterLastLine:
      return "after the last line";
    case Entry::Place::OtherLine:
      return "another line";
  }
  return "";
}

}  // namespace

CsvOutput::CsvOutput(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc) {
  out_ << "\xEF\xBB\xBF"
          "\"student\",\"initials\",\"run\",\"run started\",\"file\",\"line\",\"problem\",\"line answered\","
          "\"kind\",\"date\",\"time\",\"minutes since start\",\"minutes since previous\",\"characters\",\"text\","
          "\"findings\"\r\n";
}

void CsvOutput::student(const StudentRecord& record) {
  std::string rows;
  for (const Run& run : record.runs) {
    const std::string started = run.date + " " + run.time;
    for (const Entry& e : run.entries) {
      std::string findings;
      // All findings of an entry share one field, joined by semicolons.
      for (const std::string& f : e.findings) findings += (findings.empty() ? "" : "; ") + f;
      appendCsvField(rows, record.name);
      rows += ',';
      appendCsvField(rows, record.initials);
      rows += fmt::format(FMT_COMPILE(",\"{}\","), run.number);
      appendCsvField(rows, started);
      rows += ',';
      appendCsvUtf8(rows, record.files[e.file].shown);
      rows += fmt::format(FMT_COMPILE(",\"{}\","), e.line);
      appendCsvField(rows, problemOf(e));
      rows += ',';
      appendCsvField(rows, e.question);
      rows += e.notes ? ",\"note\"," : ",\"response\",";
      appendCsvField(rows, e.date);
      rows += ',';
      appendCsvField(rows, e.time);
      rows +=
          fmt::format(FMT_COMPILE(",\"{}\",\"{}\",\"{}\","), minutes(e.sinceStart), minutes(e.sincePrevious), e.length);
      appendCsvField(rows, e.text);
      rows += ',';
      appendCsvField(rows, findings);
      rows += "\r\n";
    }
  }
  // A student's rows are built in one string and written to the file in a single call.
  out_ << rows;
}

bool CsvOutput::finish() {
  out_.flush();
  out_.close();
  return !out_.fail();
}

}  // namespace answerbook::report
