#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/findings.h"
#include "records/text_form.h"

namespace answerbook::records {

// Reads a record file the way the instructor relies on it: a sequence of
// whole header blocks and whole entries, every line ended by CR LF, time
// stamps in their fixed forms. Whatever else it holds (a torn block, stray
// lines, other line ends, a stamp of another form, time running backwards,
// a file saved again in UTF-8) is a finding with the line where it begins;
// the reader then goes on at the next block, so that one damaged place
// does not hide the rest of the file.
//
// The lines are spelled here, not taken from the program that writes them,
// so that a change in the writer shows as a finding.
//
// A process killed in the middle of a write, or a power cut, may leave a
// block cut short. Asked to, the reader takes such a block as torn without
// a finding against the file, as long as it began like a block; the next
// block then stands on a line of its own.

enum class RecordKind { Master, Send, Notes };

// "master file", "send file" or "notes file".
const char* kindName(RecordKind kind);

struct RecordBlock {
  enum class Kind { Header, Response, Notes, Torn };
  Kind kind = Kind::Torn;
  std::string name;            // header: the student's name
  std::string question;        // entries: the line answered
  std::string text;            // response: the response; notes: the note without its prefix
  std::size_t characters = 0;  // of `text`, each line break counted as one
  std::size_t line = 0;        // its first line in the file, from 1
  std::size_t lastLine = 0;    // its last line
  std::size_t bytes = 0;       // its bytes in the file, line ends included
  // Of a header block, as written after their labels.
  std::string assignment, title, initials;
  // The date (header, notes entry) and time (header, every entry) as written.
  std::string date, time;
  // Seconds since midnight of the day its run began, where its time is of
  // the fixed form; a run that goes past midnight counts on (see below).
  std::optional<long> seconds;
};

struct RecordFile {
  std::vector<RecordBlock> blocks;
  std::vector<Finding> findings;
  TextForm form = TextForm::Cp1252;
  std::string error;  // the first finding that counts against the file; empty when it is whole
  bool whole() const { return error.empty(); }
};

// A time stamp earlier than the one before it by more than this is taken
// as the next day (an exam that runs past midnight); by less, as time
// running backwards.
inline constexpr long kNextDayAfter = 12 * 3600;

RecordFile parseRecordFile(std::string_view bytes, RecordKind kind, bool tornBlocksAllowed = false);

// What kind of record file the bytes are, by their first blocks: a header
// whose date and time have a blank between them, or a response entry
// without a number line, is a send file's; one without the blank, or an
// entry with a number line, a master file's; notes entries alone a notes
// file's. Nothing when the bytes begin with none of these.
std::optional<RecordKind> recordKindOf(std::string_view bytes);

}  // namespace answerbook::records
