#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "records/record_reader.h"

namespace answerbook::proof {

// The record files are read as the report reads them.
using records::parseRecordFile;
using records::RecordBlock;
using records::RecordFile;
using records::RecordKind;


// An entry that a recording harness said it had recorded: its click was over.
struct Ack {
  std::string tag;
  int n;
  bool notes;
  friend bool operator==(const Ack&, const Ack&) = default;
};

// Reads the harness's "response TAG N" and "notes TAG N" lines.
std::vector<Ack> acksIn(const std::vector<std::string>& output);

// A record file written by recording harnesses, read block by block: its
// entries in file order and where its header blocks stand.
struct HarnessFile {
  std::vector<Ack> entries;
  std::vector<std::size_t> headers;  // for each header block, how many entries come before it
  int torn = 0;                       // blocks cut short by a kill
  std::vector<std::string> problems;  // a damaged file, or an entry that is not exactly what was typed
};

// With `tornBlocksAllowed`, a block cut short by a kill is counted, not
// reported, when the next block stands on a line of its own.
HarnessFile readHarnessFile(const std::filesystem::path& path, RecordKind kind, const std::string& studentName,
                            bool tornBlocksAllowed = false);

// What is wrong with the entries of `file` against what the harnesses said:
// an entry whose click was over must be there, once, in the order of the
// clicks; the only other entry a harness may have left is the one after its
// last acknowledged entry, whose click was cut short. The master and send
// files hold every entry, the notes file the notes.
std::vector<std::string> lostOrForeign(const HarnessFile& file, const std::vector<Ack>& acks, RecordKind kind);

}  // namespace answerbook::proof
