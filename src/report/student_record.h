#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/record_reader.h"
#include "report/class_files.h"

namespace answerbook::report {

// One student as the report shows them, built from their record files by
// the reader: the runs with their entries, and what the check found. Texts
// from the files stay in Windows-1252; each output converts them.

struct Entry {
  bool notes = false;      // a notes entry, else a response
  std::string question;    // the line answered
  std::string text;        // the response or the note
  std::size_t length = 0;  // its characters, a line break counted as one
  // Where in the exam: one of the six problems, or no instruction line.
  enum class Place { Problem, BeforeFirstLine, AfterLastLine, OtherLine } place = Place::OtherLine;
  int problem = -1;                   // 0 to 5 with Place::Problem
  std::string problemCode;            // such as E4
  std::string date, time;             // as written (a response's date is its run's)
  std::optional<long> sinceStart;     // seconds since its run began
  std::optional<long> sincePrevious;  // seconds since the entry before, or the start
  std::size_t file = 0;               // index in StudentRecord::files
  std::size_t line = 0, lastLine = 0;
  std::vector<std::string> findings;  // what the check found in it
};

struct Run {
  std::size_t number = 0;  // from 1
  bool header = false;     // false: entries that stand before any header block, or a notes file alone
  std::string name, initials, assignment, title, date, time;
  std::optional<long> startSeconds;
  std::vector<std::string> problemOrder;          // the six problems drawn, from its instruction lines
  std::size_t startOfDay = 1, startsThatDay = 1;  // the how-manieth start of the program on that day
  std::vector<Entry> entries;
  std::size_t file = 0, line = 0;
  // Seconds from its start to its last entry with a time.
  std::optional<long> lastSeconds() const;
};

struct FileSummary {
  std::string shown;
  records::RecordKind kind;
  records::TextForm form = records::TextForm::Cp1252;
  std::size_t bytes = 0;
  bool read = false;
};

struct StudentRecord {
  std::string name;      // Windows-1252
  std::string initials;  // Windows-1252
  std::vector<FileSummary> files;
  std::vector<Run> runs;  // from the master file; without one, the send files; else the notes file
  std::vector<Said> said;
  std::size_t findings() const;
  std::size_t entries() const;
};

StudentRecord readStudent(const StudentFiles& files);

}  // namespace answerbook::report
