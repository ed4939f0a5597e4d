#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/record_reader.h"
#include "report/class_files.h"

namespace answerbook::report {

// The blocks of one record file, run by run: a header block and the entries
// after it. Entries that stand before any header form a run without one.
struct FileRuns {
  std::string shown;     // the file as the report names it
  std::string name;      // its file name alone, for messages
  std::string monthDay;  // a send file's MMDD
  struct RunBlocks {
    const records::RecordBlock* header = nullptr;
    std::vector<const records::RecordBlock*> entries;
  };
  std::vector<RunBlocks> runs;
};

FileRuns runsOf(const records::RecordFile& file, std::string shown, std::string name, std::string monthDay);

// Every click writes its entry to the master and the send file (a note to
// the notes file too), and every start its header block to both: the send
// file of a day holds exactly the master's runs of that day, entry for
// entry, and the notes file every note. What one file holds and another
// lacks, or holds otherwise, is a finding at its line, naming the other
// file's line where there is one. A day whose send file was not given is
// only remarked on.
std::vector<Said> crossCheck(const std::vector<FileRuns>& masters, const std::vector<FileRuns>& sends,
                             const std::vector<FileRuns>& notes);

// Seconds apart that two files' stamps of one event may be: each file's
// stamp is read from the clock as it is written.
inline constexpr long kStampsApart = 2;

}  // namespace answerbook::report
