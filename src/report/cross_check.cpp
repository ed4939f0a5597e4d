/*
 * Cross-checks the record files of one student: runsOf splits a file's blocks into runs, each a
 * header and the entries after it, and crossCheck compares the runs of the master files with those
 * of the send files and the notes with the notes files. A send run is paired with a master run by
 * date and start stamp, then their headers are compared field by field and their entries are
 * aligned by aligned(). Whatever stays unpaired or differs becomes a finding through Checker,
 * which collects every finding and remark in the order found. The FileRuns passed in point into
 * their record files, which must outlive the call.
 */
#include "report/cross_check.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "report/output_text.h"

namespace answerbook::report {
namespace {

using records::RecordBlock;

// Names an entry in a message by its kind and, when it has one, its time.
std::string described(const RecordBlock& entry) {
  return std::string(entry.kind == RecordBlock::Kind::Notes ? "the note" : "the response") +
         (entry.time.empty() ? std::string() : " of " + entry.time);
}

std::string lineIn(const FileRuns& file, std::size_t line) { return file.name + " line " + std::to_string(line); }

// Entries match on kind, question and text only, so a pair whose stamps differ is still paired and
// reported just for its time.
bool sameEntry(const RecordBlock* a, const RecordBlock* b) {
  return a->kind == b->kind && a->question == b->question && a->text == b->text;
}

// The pairs of equal items of `a` and `b` in a longest common order. Runs
// are short; past a size where the table would grow too large, only the
// common beginning and end are paired.
template <class T, class Equal>
std::vector<std::pair<std::size_t, std::size_t>> aligned(const std::vector<T>& a, const std::vector<T>& b,
                                                         Equal equal) {
  // Pairs are built in rising order of both indices: the common beginning first, then the middle,
  // then the common end.
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && equal(a[head], b[head])) {
    pairs.emplace_back(head, head);
    ++head;
  }
  std::size_t tail = 0;
  // The tail stops where the head ends, so no item is paired twice; e.g. a = x y z and b = x z
  // give head 1 and tail 1, and pairs (0,0) and (2,1).
  while (tail < a.size() - head && tail < b.size() - head && equal(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
    ++tail;
  }
  const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
  constexpr std::size_t kLargestTable = 4'000'000;
  // The table holds (n+1)*(m+1) counts, e.g. about one million for 1000 differing items on each
  // side; when it would pass kLargestTable, or one side has no middle, the middle items stay
  // unpaired and are later reported as missing or extra.
  if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kLargestTable) {
    std::vector<std::size_t> table((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return table[i * (m + 1) + j]; };
    // The table is filled from the end: at(i, j) is the length of the longest common order of a's
    // middle from i and b's middle from j, and row n and column m stay zero.
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        at(i, j) = equal(a[head + i], b[head + j]) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
      }
    }
    // Walks forward from (0, 0), pairing equal items and otherwise skipping on the side that keeps
    // the longer common order, on a's side when both keep the same.
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
      if (equal(a[head + i], b[head + j])) {
        pairs.emplace_back(head + i, head + j);
        ++i, ++j;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  // The common end is appended last so the whole list stays in rising order, as entries() walks
  // it.
  for (std::size_t k = 0; k < tail; ++k) pairs.emplace_back(a.size() - tail + k, b.size() - tail + k);
  return pairs;
}

// Gathers what is said about the files in the order found; crossCheck hands back its list.
class Checker {
 public:
  std::vector<Said> said;

  // A finding (its last field true) at a line of file, under the name the report shows for that
  // file.
  void finding(const FileRuns& file, std::size_t line, std::string what) {
    said.push_back({file.shown, line, std::move(what), true});
  }

  // The entries of one run in the master file against the same run in a send file.
  void entries(const FileRuns& master, const FileRuns::RunBlocks& m, const FileRuns& send,
               const FileRuns::RunBlocks& s) {
    const auto pairs = aligned(m.entries, s.entries, sameEntry);
    for (const auto& [i, j] : pairs) {
      const RecordBlock& a = *m.entries[i];
      const RecordBlock& b = *s.entries[j];
      // Only entries that both carry a stamp are compared, and only a gap of more than
      // kStampsApart seconds counts, so 3 seconds apart is a finding and 2 is not.
      if (a.seconds && b.seconds && std::labs(*a.seconds - *b.seconds) > kStampsApart) {
        finding(master, a.line,
                described(a) + " is stamped " + b.time + " in " + lineIn(send, b.line) + ": the times differ");
      }
    }
    // Between two paired entries, an entry of each file answering the same
    // line is one entry that was changed in one of them.
    std::size_t i = 0, j = 0;
    // i and j are shared with the loop below, and each call covers the gap from them to the next
    // pair. Entries of equal kind and question are first matched one to one as changed texts, and
    // the rest is reported as missing on the master's side or extra on the send side. E.g. master
    // [response q1, note q2] against send [response q1] gives one changed text and one missing
    // note.
    auto unpaired = [&](std::size_t iEnd, std::size_t jEnd) {
      while (i < iEnd && j < jEnd && m.entries[i]->kind == s.entries[j]->kind &&
             m.entries[i]->question == s.entries[j]->question) {
        const RecordBlock& a = *m.entries[i];
        const RecordBlock& b = *s.entries[j];
        finding(master, a.line,
                described(a) + " reads otherwise in " + lineIn(send, b.line) + ": " + firstDifference(a.text, b.text));
        ++i, ++j;
      }
      for (; i < iEnd; ++i) {
        finding(master, m.entries[i]->line, described(*m.entries[i]) + " is missing from " + send.name);
      }
      for (; j < jEnd; ++j) {
        finding(send, s.entries[j]->line, described(*s.entries[j]) + " is not in " + master.name);
      }
    };
    for (const auto& [pi, pj] : pairs) {
      unpaired(pi, pj);
      // Steps past the pair itself, which the loop above has already compared.
      i = pi + 1, j = pj + 1;
    }
    // The last call covers what follows the final pair, or every entry when nothing was paired.
    unpaired(m.entries.size(), s.entries.size());
  }

  void headers(const FileRuns& master, const RecordBlock& m, const FileRuns& send, const RecordBlock& s) {
    const std::pair<const char*, std::pair<const std::string*, const std::string*>> fields[] = {
        {"student's name", {&m.name, &s.name}},
        {"assignment", {&m.assignment, &s.assignment}},
        {"title", {&m.title, &s.title}},
        {"initials", {&m.initials, &s.initials}},
    };
    // Each of the four fields that differs is its own finding at the master's header line, so one
    // header can give up to four.
    for (const auto& [what, values] : fields) {
      if (*values.first != *values.second) {
        finding(master, m.line,
                std::string("the header's ") + what + " \"" + *values.first + "\" is \"" + *values.second + "\" in " +
                    lineIn(send, s.line));
      }
    }
  }

  // Where two texts part, and a few characters of each from there on.
  static std::string firstDifference(const std::string& a, const std::string& b) {
    // k ends at the first differing byte, or at the end of the shorter text when one text begins
    // the other.
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    const auto from = [k](const std::string& text) {
      constexpr std::size_t kShown = 24;
      std::string part = text.substr(k, kShown);
      // Each CR LF is shown inline as a bar, and the next search starts just after the text put in
      // its place.
      for (std::size_t at = part.find("\r\n"); at != std::string::npos; at = part.find("\r\n", at + 3)) {
        part.replace(at, 2, " | ");
      }
      // An extra character before the closing quote marks that the text goes on past the 24 bytes
      // shown.
      return "\"" + part + (text.size() > k + kShown ? "\x85\"" : "\"");
    };
    // The position is counted by charactersOf over the common beginning, plus one so that the
    // first character is 1.
    return "from character " + std::to_string(charactersOf(std::string_view(a).substr(0, k)) + 1) + " on, " + from(a) +
           " against " + from(b);
  }
};

// Joins the characters at 0-1 and 3-4, leaving out the separator at 2, into the MMDD form of
// FileRuns::monthDay; a date shorter than five characters gives an empty day.
std::string monthDayOf(const std::string& date) {
  return date.size() >= 5 ? date.substr(0, 2) + date.substr(3, 2) : std::string();
}

// Two headers are one start when their dates are equal and both stamps are present and no more
// than kStampsApart seconds apart; a header without a stamp pairs with nothing.
bool sameStart(const RecordBlock& a, const RecordBlock& b) {
  return a.date == b.date && a.seconds && b.seconds && std::labs(*a.seconds - *b.seconds) <= kStampsApart;
}

// The notes entries of files, in their order.
std::vector<std::pair<const FileRuns*, const RecordBlock*>> notesIn(const std::vector<FileRuns>& files) {
  std::vector<std::pair<const FileRuns*, const RecordBlock*>> notes;
  for (const FileRuns& file : files) {
    for (const auto& run : file.runs) {
      for (const RecordBlock* entry : run.entries) {
        // Only notes are kept, each with its file so that a finding can name its line there.
        if (entry->kind == RecordBlock::Kind::Notes) notes.emplace_back(&file, entry);
      }
    }
  }
  return notes;
}

}  // namespace

// Blocks are taken in file order: a header opens a new run, and every later block joins the run
// opened last.
FileRuns runsOf(const records::RecordFile& file, std::string shown, std::string name, std::string monthDay) {
  FileRuns runs{std::move(shown), std::move(name), std::move(monthDay), {}};
  for (const RecordBlock& block : file.blocks) {
    // Torn blocks belong to no run and are compared with nothing.
    if (block.kind == RecordBlock::Kind::Torn) continue;
    if (block.kind == RecordBlock::Kind::Header) {
      runs.runs.push_back({&block, {}});
      continue;
    }
    // Entries before the first header share one run with a null header, made only once.
    if (runs.runs.empty()) runs.runs.push_back({nullptr, {}});
    runs.runs.back().entries.push_back(&block);
  }
  return runs;
}

std::vector<Said> crossCheck(const std::vector<FileRuns>& masters, const std::vector<FileRuns>& sends,
                             const std::vector<FileRuns>& notes) {
  Checker check;
  // Runs are compared only when both master files and send files are given.
  if (!masters.empty() && !sends.empty()) {
    struct MasterRun {
      const FileRuns* file;
      const FileRuns::RunBlocks* run;
      bool paired = false;
    };
    std::vector<MasterRun> masterRuns;
    for (const FileRuns& master : masters) {
      for (const auto& run : master.runs) {
        // Master runs without a header cannot be matched by their start and are left out of the
        // comparison.
        if (run.header != nullptr) masterRuns.push_back({&master, &run});
      }
    }
    std::set<std::string> sendDays;
    for (const FileRuns& send : sends) {
      std::string day = send.monthDay;
      for (const auto& run : send.runs) {
        // A send file without its own monthDay takes the day of its first run that has a header;
        // that day decides below whether an unpaired master run is missing or only not compared.
        if (day.empty() && run.header != nullptr) day = monthDayOf(run.header->date);
      }
      sendDays.insert(day);
      for (const auto& run : send.runs) {
        if (run.header == nullptr) continue;
        // The first master run not yet paired that has the same start is taken, so each master run
        // answers at most one send run.
        auto found = std::find_if(masterRuns.begin(), masterRuns.end(), [&](const MasterRun& m) {
          return !m.paired && sameStart(*m.run->header, *run.header);
        });
        if (found == masterRuns.end()) {
          // A send run with no matching master run is a finding at the send file, naming only the
          // first master file.
          check.finding(
              send, run.header->line,
              "the run started " + run.header->date + " " + run.header->time + " is not in " + masters.front().name);
          continue;
        }
        found->paired = true;
        check.headers(*found->file, *found->run->header, send, *run.header);
        check.entries(*found->file, *found->run, send, run);
      }
    }
    std::set<std::string> remarked;
    for (const MasterRun& m : masterRuns) {
      if (m.paired) continue;
      const RecordBlock& header = *m.run->header;
      const std::string day = monthDayOf(header.date);
      // An unpaired master run is a finding only when the send file of its day was given;
      // otherwise its day gets one remark at its first such run, and later runs of that day add
      // nothing.
      if (sendDays.count(day) != 0) {
        check.finding(*m.file, header.line,
                      "the run started " + header.date + " " + header.time + " is missing from the send file of " +
                          day.substr(0, 2) + "-" + day.substr(2));
      } else if (remarked.insert(day).second) {
        check.said.push_back({m.file->shown, header.line,
                              "no send file of " + header.date.substr(0, 5) +
                                  " was given: the runs of that day are not compared with one",
                              false});
      }
    }
  }

  // Notes files are checked against the masters, or against the send files when no master was
  // given; with neither, nothing is compared.
  if (!notes.empty() && (!masters.empty() || !sends.empty())) {
    const auto recorded = notesIn(masters.empty() ? sends : masters);
    const auto kept = notesIn(notes);
    // Notes are paired on question and text, not time, and in file order, so a note held twice in
    // one file and once in the other leaves one of them unpaired.
    const auto pairs = aligned(recorded, kept, [](const auto& a, const auto& b) {
      return a.second->question == b.second->question && a.second->text == b.second->text;
    });
    std::vector<bool> inRecorded(recorded.size()), inKept(kept.size());
    for (const auto& [i, j] : pairs) inRecorded[i] = inKept[j] = true;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      if (!inRecorded[i]) {
        check.finding(*recorded[i].first, recorded[i].second->line,
                      described(*recorded[i].second) + " is missing from " + notes.front().name);
      }
    }
    // Names the other side in the messages about notes found only in the notes files.
    const std::string where = masters.empty() ? "the send files" : masters.front().name;
    for (std::size_t j = 0; j < kept.size(); ++j) {
      if (!inKept[j]) {
        check.finding(*kept[j].first, kept[j].second->line, described(*kept[j].second) + " is not in " + where);
      }
    }
  }
  return std::move(check.said);
}

}  // namespace answerbook::report
