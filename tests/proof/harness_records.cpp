/*
 * Checks the record files that recording harnesses left against what the harnesses printed as
 * done. acksIn turns harness output into acknowledgements. readHarnessFile parses a file with the
 * same reader as the report and turns each entry back into a tag and a number. lostOrForeign then
 * matches those entries against the acknowledgements, tag by tag and in click order.
 */
#include "proof/harness_records.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "proof/harness_entries.h"

namespace answerbook::proof {

std::vector<Ack> acksIn(const std::vector<std::string>& output) {
  std::vector<Ack> acks;
  for (const std::string& line : output) {
    std::istringstream words(line);
    std::string kind;
    Ack ack{"", 0, false};
    words >> kind >> ack.tag >> ack.n;
    // A line whose first word is neither kind, or whose number does not read, is skipped; words
    // after the number are ignored.
    if (!words || (kind != "response" && kind != "notes")) continue;
    ack.notes = kind == "notes";
    acks.push_back(ack);
  }
  return acks;
}

HarnessFile readHarnessFile(const std::filesystem::path& path, RecordKind kind, const std::string& studentName,
                            bool tornBlocksAllowed) {
  HarnessFile result;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const RecordFile file = parseRecordFile(bytes.str(), kind, tornBlocksAllowed);
  // A damaged file is reported, but its blocks are still walked below.
  if (!file.whole()) result.problems.push_back(path.filename().string() + ": " + file.error);
  for (const RecordBlock& block : file.blocks) {
    if (block.kind == RecordBlock::Kind::Torn) {
      ++result.torn;
      continue;
    }
    if (block.kind == RecordBlock::Kind::Header) {
      result.headers.push_back(result.entries.size());
      if (block.name != studentName) result.problems.push_back("a header for " + block.name);
      continue;
    }
    Ack entry{"", 0, block.kind == RecordBlock::Kind::Notes};
    // The text must both parse and equal exactly what answerText writes for that tag and number,
    // so added or changed characters are caught.
    if (!parseAnswerText(block.text, entry.tag, entry.n) || block.text != answerText(entry.tag, entry.n)) {
      result.problems.push_back(path.filename().string() + ": an entry not typed as such: " + block.text.substr(0, 80));
      continue;
    }
    // An entry on the wrong question is reported yet still kept, so the order check still sees it.
    if (!isQuestionOfEntry(block.question, entry.n)) {
      result.problems.push_back(path.filename().string() + ": entry " + entry.tag + " " + std::to_string(entry.n) +
                                " answers the wrong line: " + block.question.substr(0, 80));
    }
    result.entries.push_back(entry);
  }
  return result;
}

std::vector<std::string> lostOrForeign(const HarnessFile& file, const std::vector<Ack>& acks, RecordKind kind) {
  std::vector<std::string> problems;
  const std::string where = kind == RecordKind::Master ? "master" : kind == RecordKind::Send ? "send" : "notes";
  std::map<std::string, std::vector<Ack>> expected;  // by tag, in click order
  std::map<std::string, int> last;
  for (const Ack& ack : acks) {
    // last is the highest acknowledged number per tag over responses and notes alike, starting
    // from 0.
    last[ack.tag] = std::max(last[ack.tag], ack.n);
    if (kind != RecordKind::Notes || ack.notes) expected[ack.tag].push_back(ack);
  }
  std::map<std::string, std::vector<Ack>> found;
  for (const Ack& entry : file.entries) found[entry.tag].push_back(entry);

  for (const auto& [tag, entries] : found) {
    // A tag nobody acknowledged gets an empty list here, so its only allowed entry is number 1.
    const std::vector<Ack>& want = expected[tag];
    std::size_t i = 0;
    for (; i < entries.size() && i < want.size(); ++i) {
      // Only the first mismatch of a tag is reported.
      if (entries[i] != want[i]) {
        problems.push_back(where + ": " + tag + " " + std::to_string(want[i].n) + " is lost or out of order");
        break;
      }
    }
    if (i < entries.size() && i == want.size()) {
      // Beyond the acknowledged entries: at most the one whose click was cut.
      const Ack& extra = entries[i];
      // With acks A 1 and A 2, last is 2: entries A 1, A 2, A 3 pass, while A 1, A 2, A 3, A 4 or
      // A 1, A 2, A 2 are reported.
      if (extra.n != last[tag] + 1 || i + 1 != entries.size()) {
        problems.push_back(where + ": " + tag + " " + std::to_string(extra.n) + " was never recorded or is there twice");
      }
    }
  }
  for (const auto& [tag, want] : expected) {
    // This count is kept apart from the order check, so a short file is reported here even when a
    // mismatch was already reported above.
    if (!want.empty() && found[tag].size() < want.size()) {
      problems.push_back(where + ": " + std::to_string(want.size() - found[tag].size()) + " entries of " + tag +
                         " are lost");
    }
  }
  return problems;
}

}  // namespace answerbook::proof
