#include "records/record_reader.h"

#include <cstring>
#include <string>

#include "records/byte_scan.h"
#include "records/time_stamps.h"

namespace answerbook::records {
namespace {

// The lines that frame an entry, as the instructor's tools look for them.
constexpr std::string_view kDividerLine = "......!!!!!!!!...................................";  // 6 dots, 8 !, 35 dots
constexpr std::string_view kClosingLine = ".................................................";  // 49 dots
constexpr std::string_view kResponseHeading = "RESPONSE -->  ";
constexpr std::string_view kNotesPrefix = "NOTES -------> ";
constexpr std::string_view kNumberLineStart = "`questionNumber";
constexpr std::string_view kStudentName = "Student Name:  ";
constexpr std::string_view kAssignment = "assignment #";
constexpr std::string_view kInitials = "Initials:  ";
constexpr std::string_view kDateAndTime = "Date and Time ";

// The stamps' forms: '9' a digit, ' ' a blank. Time lines are indented by 36 blanks.
constexpr std::string_view kTimeLine = "                                    99:99:99";
constexpr std::string_view kDateTimeLine = "                                    99-99-999999:99:99";
constexpr std::string_view kMasterDateTime = "99-99-999999:99:99";
constexpr std::string_view kSendDateTime = "99-99-9999 99:99:99";
constexpr std::size_t kIndent = 36;

enum class LineEnd { CrLf, Lf, Cr, None };

struct Line {
  std::string_view text;
  LineEnd end;
};

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "`questionNumber", a blank or minus, a decimal number, a blank.
bool isNumberLine(std::string_view s) {
  if (s.size() < kNumberLineStart.size() + 3 || !startsWith(s, kNumberLineStart) || s.back() != ' ') return false;
  const char sign = s[kNumberLineStart.size()];
  if (sign != ' ' && sign != '-') return false;
  const std::string_view number = s.substr(kNumberLineStart.size() + 1, s.size() - kNumberLineStart.size() - 2);
  for (char c : number) {
    if ((c < '0' || c > '9') && c != '.') return false;
  }
  return !number.empty();
}

// The code line: 19 to 28 code characters, each perhaps after a filler;
// every one of them 66 or above.
bool isCodeLine(std::string_view s) {
  if (s.size() < 19 || s.size() > 56) return false;
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 66) return false;
  }
  return true;
}

// A line that may be the beginning of a block cut short: a divider line or a
// part of one, or in the master and send files a code line or a part of one.
bool beginsBlock(std::string_view s, RecordKind kind) {
  if (s.empty()) return false;
  if (kDividerLine.substr(0, s.size()) == s) return true;
  if (kind == RecordKind::Notes || s.size() > 56) return false;
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 66) return false;
  }
  return true;
}

// A line of an entry's frame, which no time stamp can be.
bool isFrameLine(std::string_view s) { return s == kDividerLine || s == kClosingLine; }

std::string linesText(std::size_t first, std::size_t last) {
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

class Parser {
 public:
  Parser(std::string_view bytes, RecordKind kind, bool tornAllowed) : kind_(kind), tornAllowed_(tornAllowed) {
    RecordBytes decoded = recordBytes(bytes);
    result_.form = decoded.form;
    if (decoded.form != TextForm::Cp1252) {
      text_ = std::move(decoded.converted);
      bytes = text_;
      std::string what = decoded.form == TextForm::Utf8WithBom
                             ? "saved again in UTF-8 with a byte order mark, not as the program writes it; read as such"
                             : "saved again in UTF-8, not as the program writes it; read as such";
      if (decoded.unmappable > 0) {
        what += " (" + std::to_string(decoded.unmappable) + " characters the code page lacks read as \"?\")";
      }
      finding(Finding::Kind::Utf8, 0, what);
    }
    split(bytes);
  }

  RecordFile run() {
    while (i_ < lines_.size()) {
      const std::size_t start = i_;
      const bool read = at(0) == kDividerLine ? entry() : header();
      if (!read) skipDamage(start);
    }
    for (const Finding& f : result_.findings) {
      const bool tolerated =
          tornAllowed_ && (f.kind == Finding::Kind::TornBlock || f.kind == Finding::Kind::NoLastLineEnd);
      if (!tolerated) {
        result_.error = (f.line > 0 ? "line " + std::to_string(f.line) + ": " : std::string()) + f.what;
        break;
      }
    }
    return std::move(result_);
  }

 private:
  void finding(Finding::Kind kind, std::size_t line, std::string what) {
    result_.findings.push_back({kind, line, std::move(what)});
  }

  // Splits at CR LF, and also at a lone LF or CR, which are counted.
  void split(std::string_view s) {
    base_ = s.data();
    size_ = s.size();
    lines_.reserve(s.size() / 64);
    std::size_t lf = 0, cr = 0, firstLf = 0, firstCr = 0;
    std::size_t start = 0;
    while (start < s.size()) {
      const std::size_t at = findLineBreak(s, start);
      // The file ends inside a line, or between the CR and LF of its end.
      if (at == s.size() || (s[at] == '\r' && at + 1 == s.size())) {
        lines_.push_back({s.substr(start, at - start), LineEnd::None});
        finding(Finding::Kind::NoLastLineEnd, lines_.size(),
                "the file ends inside line " + std::to_string(lines_.size()) + ", without its line end");
        break;
      }
      const std::string_view text = s.substr(start, at - start);
      if (s[at] == '\r' && s[at + 1] == '\n') {
        lines_.push_back({text, LineEnd::CrLf});
        start = at + 2;
      } else if (s[at] == '\r') {
        lines_.push_back({text, LineEnd::Cr});
        if (cr++ == 0) firstCr = lines_.size();
        start = at + 1;
      } else {
        lines_.push_back({text, LineEnd::Lf});
        if (lf++ == 0) firstLf = lines_.size();
        start = at + 1;
      }
    }
    if (lf > 0) {
      finding(Finding::Kind::LineEnds, firstLf,
              std::to_string(lf) + (lf == 1 ? " line ends" : " lines end") +
                  " in LF alone, not in CR LF as the program writes, the first at line " + std::to_string(firstLf));
    }
    if (cr > 0) {
      finding(Finding::Kind::LineEnds, firstCr,
              std::to_string(cr) + (cr == 1 ? " line ends" : " lines end") +
                  " in CR alone, not in CR LF as the program writes, the first at line " + std::to_string(firstCr));
    }
  }

  bool has(std::size_t count) const { return i_ + count <= lines_.size(); }
  std::string_view at(std::size_t k) const { return lines_[i_ + k].text; }
  // Where a line begins in the text; past the last line, the text's end.
  std::size_t offsetOf(std::size_t line) const {
    return line < lines_.size() ? static_cast<std::size_t>(lines_[line].text.data() - base_) : size_;
  }

  // What begins a whole block: a divider line whose next line begins with a
  // blank (an entry's time line; the other divider lines of an entry are
  // followed by a heading), or a line followed by the student's name.
  bool blockStartsAt(std::size_t k) const {
    if (k + 1 >= lines_.size()) return false;
    if (lines_[k].text == kDividerLine) return startsWith(lines_[k + 1].text, " ");
    return kind_ != RecordKind::Notes && isCodeLine(lines_[k].text) && startsWith(lines_[k + 1].text, kStudentName);
  }

  // A block could not be read from `start`: what lies up to the next block
  // is torn (when it began like a block) or lines the program did not write.
  void skipDamage(std::size_t start) {
    std::size_t next = start + 1;
    while (next < lines_.size() && !blockStartsAt(next)) ++next;
    const std::size_t bytes = offsetOf(next) - offsetOf(start);
    if (beginsBlock(lines_[start].text, kind_)) {
      RecordBlock torn;
      torn.kind = RecordBlock::Kind::Torn;
      torn.line = start + 1;
      torn.lastLine = next;
      torn.bytes = bytes;
      result_.blocks.push_back(std::move(torn));
      finding(Finding::Kind::TornBlock, start + 1,
              "a block cut short: " + std::to_string(bytes) + " bytes on " + linesText(start + 1, next));
    } else {
      finding(Finding::Kind::ForeignLines, start + 1,
              (next - start == 1 ? "a line" : std::to_string(next - start) + " lines") +
                  " the program did not write: " + linesText(start + 1, next) + ", " + std::to_string(bytes) +
                  " bytes");
    }
    i_ = next;
  }

  // The notes file has no header blocks: its clock starts afresh on each
  // new date of its entries.
  void newDay(std::vector<Finding>& found, const std::string& date) {
    const std::optional<Date> day = dateOf(date);
    if (!day) return;
    if (lastDay_ && *day < *lastDay_) {
      found.push_back({Finding::Kind::TimeBackwards, i_ + 3,
                       "the date runs backwards: " + date +
                           " after an entry of a later day (the computer's clock "
                           "may have been set back)"});
    }
    if (!lastDay_ || *day != *lastDay_) {
      last_.reset();
      dayOffset_ = 0;
    }
    lastDay_ = day;
  }

  // A time stamp read into the running clock of the file's current run.
  void clock(RecordBlock& block, std::size_t line, std::string_view time) {
    const std::optional<int> seconds = secondsOfTime(time);
    if (!seconds) return;
    long now = dayOffset_ + *seconds;
    if (last_ && now < *last_) {
      if (*last_ - now > kNextDayAfter) {
        dayOffset_ += 24 * 3600;
        now += 24 * 3600;
      } else {
        finding(Finding::Kind::TimeBackwards, line,
                "time runs backwards: " + std::string(time) + " after " + lastText_ +
                    " in the same run (the computer's clock may have been set back; the end of daylight saving "
                    "time does this too)");
      }
    }
    last_ = now;
    lastText_ = std::string(time);
    block.seconds = now;
  }

  // A time stamp line: its stamp when it is of the form, else a finding.
  std::string stamp(std::vector<Finding>& found, std::size_t k, std::string_view form, std::string_view what) {
    const std::string_view s = at(k);
    const bool ok = shapedAs(s, form) &&
                    (form == kTimeLine ? secondsOfTime(s.substr(kIndent)).has_value()
                                       : dateOf(s.substr(kIndent, 10)) && secondsOfTime(s.substr(kIndent + 10)));
    if (!ok)
      found.push_back({Finding::Kind::StampForm, i_ + k + 1,
                       std::string(what) + " not of its fixed form: \"" + std::string(s.substr(0, 80)) + "\""});
    return std::string(s.size() > kIndent ? s.substr(kIndent) : std::string_view());
  }

  bool header() {
    if (!has(6) || !isCodeLine(at(0)) || !startsWith(at(1), kStudentName) || !startsWith(at(2), kAssignment) ||
        !startsWith(at(4), kInitials) || !startsWith(at(5), kDateAndTime)) {
      return false;
    }
    const std::string_view stamp = at(5).substr(kDateAndTime.size());
    const bool send = kind_ == RecordKind::Send;
    const std::string_view form = send ? kSendDateTime : kMasterDateTime;
    const std::size_t timeAt = send ? 11 : 10;
    // The header's last line, cut short where the block was cut.
    if (cutShortOf(stamp, form)) return false;
    std::vector<Finding> found;
    if (kind_ == RecordKind::Notes) {
      found.push_back({Finding::Kind::WrongFile, i_ + 1, "a header block, which a notes file never holds"});
    }
    RecordBlock block;
    block.kind = RecordBlock::Kind::Header;
    block.name = at(1).substr(kStudentName.size());
    block.assignment = at(2).substr(kAssignment.size());
    block.title = at(3);
    block.initials = at(4).substr(kInitials.size());
    if (!shapedAs(stamp, form) || !dateOf(stamp.substr(0, 10)) || !secondsOfTime(stamp.substr(timeAt))) {
      found.push_back({Finding::Kind::StampForm, i_ + 6,
                       std::string("a date and time not of the ") + kindName(kind_) + "'s fixed form (" +
                           (send ? "mm-dd-yyyy hh:mm:ss" : "mm-dd-yyyyhh:mm:ss") + "): \"" +
                           std::string(stamp.substr(0, 40)) + "\""});
    }
    block.date = stamp.substr(0, 10);
    block.time = stamp.size() > timeAt ? stamp.substr(timeAt) : std::string_view();
    // A new run: its clock starts afresh.
    last_.reset();
    dayOffset_ = 0;
    clock(block, i_ + 6, block.time);
    accept(std::move(block), 6, found);
    return true;
  }

  bool entry() {
    // Which entry the frame lines say this is: where its second divider line
    // and its heading stand.
    enum class Shape { MasterResponse, SendResponse, Notes };
    auto frame = [&](std::size_t divider, auto&& heading) {
      return has(divider + 2) && at(divider) == kDividerLine && heading(at(divider + 1)) && !isFrameLine(at(1));
    };
    const auto responseHeading = [](std::string_view s) { return s == kResponseHeading; };
    const auto notesPrefix = [](std::string_view s) { return startsWith(s, kNotesPrefix); };
    Shape shape;
    if (frame(6, responseHeading) && at(2).empty() && at(3).empty() && isNumberLine(at(4))) {
      shape = Shape::MasterResponse;
    } else if (frame(4, notesPrefix) && !isFrameLine(at(2))) {
      shape = Shape::Notes;
    } else if (frame(3, responseHeading)) {
      shape = Shape::SendResponse;
    } else {
      return false;
    }
    const std::size_t question = shape == Shape::MasterResponse ? 5 : shape == Shape::Notes ? 3 : 2;
    const std::size_t body = question + 2 + (shape == Shape::Notes ? 0 : 1);
    std::size_t closing = body;
    while (has(closing + 1) && at(closing) != kClosingLine) {
      if (at(closing) == kDividerLine) return false;  // the next entry began: this one is torn
      ++closing;
    }
    if (!has(closing + 1)) return false;

    std::vector<Finding> found;
    const bool notes = shape == Shape::Notes;
    if (notes && kind_ == RecordKind::Notes) {
    } else if (kind_ == RecordKind::Notes) {
      found.push_back({Finding::Kind::WrongFile, i_ + 1, "a response entry, which a notes file never holds"});
    } else if (shape == Shape::MasterResponse && kind_ == RecordKind::Send) {
      found.push_back(
          {Finding::Kind::WrongFile, i_ + 1, "a response entry with a number line, which only the master file holds"});
    } else if (shape == Shape::SendResponse && kind_ == RecordKind::Master) {
      found.push_back({Finding::Kind::WrongFile, i_ + 1, "a response entry without its number line"});
    }
    RecordBlock block;
    block.kind = notes ? RecordBlock::Kind::Notes : RecordBlock::Kind::Response;
    block.question = at(question);
    block.text = joined(body, closing);
    if (notes) block.text.erase(0, kNotesPrefix.size());
    // Each line break of the text is a CR LF put between two of its lines.
    block.characters = block.text.size() - (closing > body ? closing - body - 1 : 0);
    block.time = stamp(found, 1, kTimeLine, "a time line");
    if (notes) {
      const std::string dateTime = stamp(found, 2, kDateTimeLine, "a date and time line");
      block.date = dateTime.substr(0, 10);
      if (kind_ == RecordKind::Notes) newDay(found, block.date);
    }
    clock(block, i_ + 2, block.time);
    accept(std::move(block), closing + 1, found);
    return true;
  }

  // The student's text on lines [from, to): joined with CR LF, as typed.
  std::string joined(std::size_t from, std::size_t to) const {
    if (from == to) return {};
    bool crlf = true;
    for (std::size_t k = from; k + 1 < to; ++k) crlf = crlf && lines_[i_ + k].end == LineEnd::CrLf;
    if (crlf) {
      const char* begin = at(from).data();
      return std::string(begin, static_cast<std::size_t>(at(to - 1).data() + at(to - 1).size() - begin));
    }
    std::string text;
    for (std::size_t k = from; k < to; ++k) {
      if (k > from) text += "\r\n";
      text += at(k);
    }
    return text;
  }

  void accept(RecordBlock block, std::size_t lines, std::vector<Finding>& found) {
    block.line = i_ + 1;
    block.lastLine = i_ + lines;
    block.bytes = offsetOf(i_ + lines) - offsetOf(i_);
    result_.blocks.push_back(std::move(block));
    for (Finding& f : found) result_.findings.push_back(std::move(f));
    i_ += lines;
  }

  RecordKind kind_;
  bool tornAllowed_;
  std::string text_;  // a UTF-8 file's text in the code page
  const char* base_ = nullptr;
  std::size_t size_ = 0;
  std::vector<Line> lines_;
  std::size_t i_ = 0;
  std::optional<long> last_;
  std::string lastText_;
  long dayOffset_ = 0;
  std::optional<Date> lastDay_;
  RecordFile result_;
};

}  // namespace

const char* kindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::Master:
      return "master file";
    case RecordKind::Send:
      return "send file";
    case RecordKind::Notes:
      return "notes file";
  }
  return "";
}

RecordFile parseRecordFile(std::string_view bytes, RecordKind kind, bool tornBlocksAllowed) {
  return Parser(bytes, kind, tornBlocksAllowed).run();
}

std::optional<RecordKind> recordKindOf(std::string_view bytes) {
  // The first blocks are enough; a line end of either kind will do.
  constexpr std::size_t kLooked = 200;
  std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::vector<std::string_view> lines;
  while (start < bytes.size() && lines.size() < kLooked) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  bool notes = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view s = lines[k];
    if (startsWith(s, kDateAndTime) && k >= 4 && startsWith(lines[k - 4], kStudentName)) {
      const std::string_view stamp = s.substr(kDateAndTime.size());
      return stamp.size() > 10 && stamp[10] == ' ' ? RecordKind::Send : RecordKind::Master;
    }
    if (isNumberLine(s)) return RecordKind::Master;
    if (s == kResponseHeading) return RecordKind::Send;
    if (startsWith(s, kNotesPrefix) && k >= 5 && lines[k - 5] == kDividerLine) notes = true;
  }
  if (notes) return RecordKind::Notes;
  return std::nullopt;
}

}  // namespace answerbook::records
