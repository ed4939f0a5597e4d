/*
 * Builds one student's StudentRecord from their files. Builder reads each file into a buffer
 * shared on the thread, lets content settle its kind over its name, parses it and notes what it
 * finds; the parsed files are then turned into runs per kind and cross-checked. Only after that
 * are the shown runs taken, which moves the entries' texts out of the parsed blocks; they are
 * sorted by day and start and numbered, and last the findings are sorted by file and line and
 * attached to the entries whose lines hold them.
 */
#include "report/student_record.h"

#include <algorithm>
#include <map>

#include "records/record_names.h"
#include "records/text_form.h"
#include "report/cross_check.h"
#include "report/exam_lines.h"
#include "report/read_file.h"

namespace answerbook::report {
namespace {

using records::RecordBlock;
using records::RecordKind;

// A file's name for a message, which is in the code page as the texts of
// the files are.
std::string fileNameOf(const ClassFile& file) { return records::cp1252OfUtf8(utf8Of(file.path().filename())); }

// The line of the first NUL byte, when there is one: a sign of a file that
// is not text at all.
std::size_t lineOfNul(std::string_view bytes) {
  // The line is the count of LF bytes before the NUL plus one: for "ab\r\ncd" followed by a NUL it
  // is 2. No NUL gives 0, which the caller takes as none.
  const std::size_t at = bytes.find('\0');
  if (at == std::string_view::npos) return 0;
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

// A file that was read and parsed. `info` points into the StudentFiles the Builder holds; `kind`
// is the one its content settled, which may differ from its name's.
struct ReadFile {
  const ClassFile* info;
  std::size_t index;  // in StudentRecord::files
  RecordKind kind;
  records::RecordFile parsed;
};

class Builder {
 public:
  explicit Builder(const StudentFiles& files) : files_(files) {}

  StudentRecord build() {
    for (const ClassFile& file : files_.files) read(file);
    sameNameOtherCase();
    std::vector<FileRuns> masters, sends, notes;
    for (const ReadFile& f : read_) {
      FileRuns runs = runsOf(f.parsed, f.info->shown, fileNameOf(*f.info), f.info->monthDay);
      (f.kind == RecordKind::Master ? masters : f.kind == RecordKind::Send ? sends : notes).push_back(std::move(runs));
    }
    for (Said& s : crossCheck(masters, sends, notes)) record_.said.push_back(std::move(s));
    runs();
    order();
    return std::move(record_);
  }

 private:
  // `finding` false makes a remark that StudentRecord::findings does not count and order()
  // attaches to no entry.
  void said(const ClassFile& file, std::size_t line, std::string what, bool finding = true) {
    record_.said.push_back({file.shown, line, std::move(what), finding});
  }

  void read(const ClassFile& file) {
    FileSummary summary{file.shown, file.kind};
    std::size_t length = 0;
    const std::string error = readWholeFile(file.path(), kLargestRecordFile, buffer_, length);
    const std::string_view bytes(buffer_.data(), length);
    // An unreadable file gets a summary but no ReadFile: it is neither cross-checked nor a source
    // of runs.
    if (!error.empty()) {
      said(file, 0, "a " + std::string(records::kindName(file.kind)) + " that " + error);
      record_.files.push_back(summary);
      return;
    }
    summary.bytes = bytes.size();
    // An empty file is still compared with the others: it lacks all they hold.
    if (bytes.empty()) {
      said(file, 0,
           file.kind == RecordKind::Notes ? "an empty notes file: the program makes one only to write a note into it"
                                          : "an empty " + std::string(records::kindName(file.kind)) +
                                                ": the header block of the run that made it was never written");
    }
    RecordKind kind = file.kind;
    const std::optional<RecordKind> byContent = records::recordKindOf(bytes);
    // The content wins over the name: a file named as a send file whose blocks are a master's is
    // parsed as a master.
    if (byContent && *byContent != kind) {
      said(file, 0,
           "named as a " + std::string(records::kindName(kind)) + " but holds the blocks of a " +
               records::kindName(*byContent) + ": read as one");
      kind = *byContent;
    }
    records::RecordFile parsed = records::parseRecordFile(bytes, kind);
    const bool any = std::any_of(parsed.blocks.begin(), parsed.blocks.end(),
                                 [](const RecordBlock& b) { return b.kind != RecordBlock::Kind::Torn; });
    // NUL bytes are looked for only when no block parsed other than torn, so a file with whole
    // blocks and a stray NUL is still read.
    const std::size_t nul = any ? 0 : lineOfNul(bytes);
    if (nul > 0) {
      said(file, nul,
           "not a text file (a NUL byte in line " + std::to_string(nul) +
               "): nothing in it is a record the program wrote");
      record_.files.push_back(summary);
      return;
    }
    // Reading by content is a remark, not a finding.
    if (file.kindByContent) {
      said(file, 0,
           "not named as the program names its files; read by its content as a " + std::string(records::kindName(kind)),
           false);
    }
    summary.kind = kind;
    summary.form = parsed.form;
    summary.read = true;
    for (const records::Finding& f : parsed.findings) said(file, f.line, f.what);
    // runsOf is run here only to find entries that come before any header; its names are left
    // empty and its result dropped.
    for (const auto& run : runsOf(parsed, "", "", "").runs) {
      if (run.header == nullptr && !run.entries.empty() && kind != RecordKind::Notes) {
        said(file, run.entries.front()->line,
             std::to_string(run.entries.size()) + (run.entries.size() == 1 ? " entry stands" : " entries stand") +
                 " before any header block: the start of the run that recorded them is not in the file");
      }
    }
    record_.files.push_back(summary);
    read_.push_back({&file, record_.files.size() - 1, kind, std::move(parsed)});
  }

  void sameNameOtherCase() {
    std::map<std::string, const ClassFile*> spellings;
    // Keyed by the exact name part, so spellings that differ in case are separate keys and repeats
    // of one spelling fold into one.
    for (const ClassFile& file : files_.files) spellings.emplace(file.namePart, &file);
    if (spellings.size() < 2) return;
    std::string names;
    for (const auto& [part, file] : spellings) names += (names.empty() ? "" : ", ") + fileNameOf(*file);
    said(files_.files.front(), 0,
         "files whose names differ only in letter case (" + names +
             ") are taken as one student's: a Windows folder cannot hold them side by side",
         false);
  }

  // The runs shown: the master file's, which hold every entry; without it,
  // the send files'; without those, the notes file's entries.
  void runs() {
    // Only the first kind with any file gives runs: with a master and send files present, the send
    // files' runs are not added.
    for (RecordKind kind : {RecordKind::Master, RecordKind::Send, RecordKind::Notes}) {
      std::vector<ReadFile*> files;
      for (ReadFile& f : read_) {
        if (f.kind == kind) files.push_back(&f);
      }
      if (files.empty()) continue;
      for (ReadFile* f : files) addRuns(*f);
      break;
    }
    // In the order they were started, whichever file they came from.
    std::stable_sort(record_.runs.begin(), record_.runs.end(), [](const Run& a, const Run& b) {
      const auto day = [](const Run& r) {
        // A date of ten characters is compared by its last four and then its first five, so of
        // "12-31-2023" and "01-02-2024" the December one sorts first; other dates are compared as
        // they stand.
        return r.date.size() == 10 ? r.date.substr(6) + r.date.substr(0, 5) : r.date;
      };
      if (day(a) != day(b)) return day(a) < day(b);
      // On the same day a run with no start time counts as 0, so it sorts first; stable_sort keeps
      // the file order among ties.
      return a.startSeconds.value_or(0) < b.startSeconds.value_or(0);
    });
    std::map<std::string, std::size_t> starts;
    // `header` is a bool, so each day's count adds one per run with a header block; headerless
    // runs are not starts.
    for (const Run& run : record_.runs) starts[run.date] += run.header;
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < record_.runs.size(); ++i) {
      Run& run = record_.runs[i];
      // Every run is numbered, but only runs with a header get their place among the day's starts
      // and give the record's name and initials, the first such run in order winning.
      run.number = i + 1;
      if (!run.header) continue;
      run.startOfDay = ++seen[run.date];
      run.startsThatDay = starts[run.date];
      if (record_.name.empty()) record_.name = run.name;
      if (record_.initials.empty()) record_.initials = run.initials;
    }
    if (record_.name.empty() && !files_.files.empty()) {
      record_.name = files_.files.front().namePart;
      std::replace(record_.name.begin(), record_.name.end(), '_', ' ');
    }
  }

  // Takes the texts of the file's blocks: the cross-check is done with them.
  void addRuns(ReadFile& f) {
    Run* run = nullptr;
    // The time of the entry before (or of the run's start), when known.
    long previous = 0;
    bool known = false;
    for (RecordBlock& block : f.parsed.blocks) {
      if (block.kind == RecordBlock::Kind::Torn) continue;
      const bool header = block.kind == RecordBlock::Kind::Header;
      // A notes file has no header: its entries make one run a day.
      const bool newNotesDay = f.kind == RecordKind::Notes && (run == nullptr || run->date != block.date);
      // A run begins at each header block, at the first block when the file starts with entries,
      // and in a notes file whenever the date changes.
      if (header || run == nullptr || newNotesDay) {
        record_.runs.emplace_back();
        run = &record_.runs.back();
        run->header = header;
        run->file = f.index;
        run->line = block.line;
        run->date = block.date;
        known = false;
        if (!header) {
          // Without a header, its first entry begins it.
          run->time = block.time;
          run->startSeconds = block.seconds;
        } else {
          run->name = block.name;
          run->initials = block.initials;
          run->assignment = block.assignment;
          run->title = block.title;
          run->time = block.time;
          run->startSeconds = block.seconds;
          // `previous` holds the header's time only when it has one; otherwise the first entry
          // gets no time since the one before.
          known = block.seconds.has_value();
          previous = block.seconds.value_or(0);
          continue;
        }
      }
      run->entries.push_back(entryOf(block, f, *run, known ? std::optional<long>(previous) : std::nullopt));
      // An entry without a time leaves `previous` as it was, so the next one is measured from the
      // last timed block.
      if (block.seconds) {
        previous = *block.seconds;
        known = true;
      }
    }
  }

  // `block` is not const: its text is moved into the entry, which is why the cross-check must come
  // first.
  Entry entryOf(RecordBlock& block, const ReadFile& f, Run& run, std::optional<long> previous) {
    Entry entry;
    entry.notes = block.kind == RecordBlock::Kind::Notes;
    entry.question = block.question;
    entry.text = std::move(block.text);
    entry.length = block.characters;
    entry.date = block.date.empty() ? run.date : block.date;
    entry.time = block.time;
    entry.file = f.index;
    entry.line = block.line;
    entry.lastLine = block.lastLine;
    if (block.seconds && run.startSeconds) entry.sinceStart = *block.seconds - *run.startSeconds;
    if (block.seconds && previous) entry.sincePrevious = *block.seconds - *previous;
    if (const std::optional<InstructionLine> line = instructionLineOf(block.question)) {
      entry.place = Entry::Place::Problem;
      entry.problem = line->index;
      entry.problemCode = line->problem();
      // The first problem line answered fixes the run's problem order; any later line with another
      // order is a finding.
      if (run.problemOrder.empty()) {
        run.problemOrder = line->order;
      } else if (run.problemOrder != line->order) {
        said(*f.info, block.line, "the problem order in the line answered is not the one drawn for the run");
      }
    } else if (block.question.empty()) {
      entry.place = Entry::Place::BeforeFirstLine;
    } else if (isLastLine(block.question)) {
      entry.place = Entry::Place::AfterLastLine;
      said(*f.info, block.line, "recorded after the last line of the exam was shown", false);
    }
    return entry;
  }

  // Findings in the order of the files and their lines, each also with the
  // entry it stands in.
  void order() {
    std::map<std::string, std::size_t> fileOrder;
    for (std::size_t i = 0; i < record_.files.size(); ++i) fileOrder.emplace(record_.files[i].shown, i);
    std::stable_sort(record_.said.begin(), record_.said.end(), [&](const Said& a, const Said& b) {
      const std::size_t fa = fileOrder.count(a.file) ? fileOrder[a.file] : 0;
      const std::size_t fb = fileOrder.count(b.file) ? fileOrder[b.file] : 0;
      return fa != fb ? fa < fb : a.line < b.line;
    });
    for (Run& run : record_.runs) {
      for (Entry& entry : run.entries) {
        const std::string& shown = record_.files[entry.file].shown;
        for (const Said& s : record_.said) {
          // Only findings attach, to each entry whose lines, first to last inclusive, hold the
          // finding's line in the same file; every entry scans every saying.
          if (s.finding && s.file == shown && s.line >= entry.line && s.line <= entry.lastLine) {
            entry.findings.push_back(s.what);
          }
        }
      }
    }
  }

  const StudentFiles& files_;
  // The bytes of the file being read (the parsed file keeps what it
  // needs), their memory kept for the next file and the next student.
  static thread_local std::string buffer_;
  StudentRecord record_;
  std::vector<ReadFile> read_;
};

thread_local std::string Builder::buffer_;

}  // namespace

// Searches from the last entry back for the first with a time since the start; none gives nullopt.
std::optional<long> Run::lastSeconds() const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->sinceStart) return it->sinceStart;
  }
  return std::nullopt;
}

std::size_t StudentRecord::findings() const {
  return static_cast<std::size_t>(std::count_if(said.begin(), said.end(), [](const Said& s) { return s.finding; }));
}

std::size_t StudentRecord::entries() const {
  std::size_t count = 0;
  for (const Run& run : runs) count += run.entries.size();
  return count;
}

StudentRecord readStudent(const StudentFiles& files) { return Builder(files).build(); }

}  // namespace answerbook::report
