/*
 * Tests the record reader in two ways: on the files a simulated program writes, and on a send file
 * spelled out line by line. The first group gets its bytes from twoRuns, built once and shared by
 * every test that calls it. Those tests check that parseRecordFile splits the bytes into blocks,
 * refuses every cut that falls inside a block, and reads a cut-short block as torn only when
 * asked. The second group checks the fields of each block, the finding and line number for each
 * kind of damage, the text form, the count of seconds past midnight, and how recordKindOf tells a
 * file's kind from its content.
 */
#include "records/record_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/run_builder.h"

namespace answerbook::records {
namespace {

using testing::FakeRun;
using testing::kHome;

const std::string kMaster = kHome + "\\masterFile_First_Middle_Last.txt";
const std::string kSend = kHome + "\\send_0307First_Middle_Last.txt";
const std::string kNotes = kHome + "\\notes_First_Middle_Last.txt";

// Two runs of the program, each with a response, a two-line response and a
// note: the files the checks below read.
FakeRun& twoRuns() {
  // Static, so the two runs and the files they wrote persist for all tests in this process.
  static std::array<FakeRun, 2> runs;
  // The lambda runs only on the first call, so the files are written once however many tests read
  // them.
  static const bool done = [] {
    for (std::size_t r = 0; r < runs.size(); ++r) {
      // The second run starts on the first run's files, so its files hold both runs' blocks: a
      // header and three entries each in the master and send files.
      if (r == 1) runs[1].world.files.files = runs[0].world.files.files;
      runs[r].loadExam();
      runs[r].click(Event::NextQuestionClick);
      // One Next Question click comes first, so every entry answers the same question.
      for (const auto& [text, click] : {std::pair<std::string, Event>{"first", Event::EnterResponseClick},
                                        {"two\r\nlines", Event::EnterResponseClick},
                                        {"a note", Event::SaveAsNotesClick}}) {
        runs[r].world.answer.value = text;
        runs[r].click(click);
      }
    }
    return true;
  }();
  (void)done;
  // The second run holds the files of both runs.
  return runs[1];
}

TEST(RecordReader, ReadsWhatTheProgramWritesBlockByBlock) {
  FakeRun& run = twoRuns();
  using Kind = RecordBlock::Kind;
  for (const auto& [path, kind] : {std::pair{kMaster, RecordKind::Master}, {kSend, RecordKind::Send}}) {
    const RecordFile file = parseRecordFile(run.file(path), kind);
    ASSERT_TRUE(file.whole()) << file.error;
    // Two runs times a header plus three entries gives 8 blocks, with run r's header at index 4 *
    // r.
    ASSERT_EQ(file.blocks.size(), 8u);
    for (int r = 0; r < 2; ++r) {
      const RecordBlock* b = &file.blocks[static_cast<std::size_t>(4 * r)];
      EXPECT_EQ(b[0].kind, Kind::Header);
      EXPECT_EQ(b[0].name, "First Middle Last");
      EXPECT_EQ(b[1].kind, Kind::Response);
      EXPECT_EQ(b[1].text, "first");
      // The answered line is taken from the fourth script line of the run's state.
      EXPECT_EQ(b[1].question, run.state().scriptLines.at(3));
      // The CR LF typed inside an answer comes back as part of the text, not as a block boundary.
      EXPECT_EQ(b[2].text, "two\r\nlines");
      EXPECT_EQ(b[3].kind, Kind::Notes);
      EXPECT_EQ(b[3].text, "a note");
    }
  }
  const RecordFile notes = parseRecordFile(run.file(kNotes), RecordKind::Notes);
  ASSERT_TRUE(notes.whole()) << notes.error;
  // The notes file has no header, so it holds only the one note from each run.
  EXPECT_EQ(notes.blocks.size(), 2u);
}

// The check is only as good as its eye for damage: every cut of a file that
// does not fall between two blocks must be refused.
TEST(RecordReader, RefusesAFileCutAnywhereInsideABlock) {
  FakeRun& run = twoRuns();
  for (const auto& [path, kind] :
       {std::pair{kMaster, RecordKind::Master}, {kSend, RecordKind::Send}, {kNotes, RecordKind::Notes}}) {
    const std::string& whole = run.file(path);
    std::size_t blocks = 0;
    // Every prefix length is tried, from the empty file up to the whole file.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
      const RecordFile part = parseRecordFile(std::string_view(whole).substr(0, cut), kind);
      if (part.whole()) {
        ++blocks;
        // A cut that reads as whole ends exactly after a closing line or a header.
        const std::string before = whole.substr(0, cut);
        // In these runs a header's last line ends in ":09", and an entry ends with its closing row
        // of dots.
        const bool atEntryEnd = cut == 0 || before.ends_with(".................................................\r\n") ||
                                before.ends_with(":09\r\n");
        EXPECT_TRUE(atEntryEnd) << path << " cut at " << cut;
      }
    }
    // Cut 0 also reads as whole, so a file of N blocks has N + 1 whole prefixes.
    EXPECT_EQ(blocks, parseRecordFile(whole, kind).blocks.size() + 1) << path;
  }
}

// Asked to, the check reads a block cut short at any byte as torn, as long as
// the next block stands on a line of its own.
TEST(RecordReader, TakesABlockCutShortAsTornOnlyBeforeABlockOnItsOwnLine) {
  FakeRun& run = twoRuns();
  for (const auto& [path, kind] :
       {std::pair{kMaster, RecordKind::Master}, {kSend, RecordKind::Send}, {kNotes, RecordKind::Notes}}) {
    const std::string& whole = run.file(path);
    const std::vector<RecordBlock> blocks = parseRecordFile(whole, kind).blocks;
    std::vector<std::size_t> bounds;  // where each block begins, and the end
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
      // Since only cuts between blocks read as whole, the whole prefixes mark where each block
      // starts, plus the end of the file.
      if (parseRecordFile(std::string_view(whole).substr(0, cut), kind).whole()) bounds.push_back(cut);
    }
    ASSERT_EQ(bounds.size(), blocks.size() + 1) << path;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      // A cut in the block's last line end, once that is made good, leaves it whole.
      for (std::size_t cut = bounds[b] + 1; cut + 2 < bounds[b + 1]; ++cut) {
        const std::string kept = whole.substr(0, cut);
        // The kept bytes are given a line end so that the next block starts on its own line: none
        // if they already end in CR LF, "\n" after a lone CR, otherwise "\r\n".
        const std::string lineEnd = kept.ends_with("\r\n") ? "" : kept.ends_with("\r") ? "\n" : "\r\n";
        const std::string rest = whole.substr(bounds[b + 1]);
        const std::string what = path + " block " + std::to_string(b) + " cut at " + std::to_string(cut);

        const RecordFile torn = parseRecordFile(kept + lineEnd + rest, kind, true);
        ASSERT_TRUE(torn.whole()) << what << ": " << torn.error;
        ASSERT_EQ(torn.blocks.size(), blocks.size()) << what;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
          // Only block b turns torn; every other block keeps its kind and its text.
          EXPECT_EQ(torn.blocks[k].kind, k == b ? RecordBlock::Kind::Torn : blocks[k].kind) << what << " " << k;
          if (k != b) {
            EXPECT_EQ(torn.blocks[k].text, blocks[k].text) << what << " " << k;
          }
        }
        // The same bytes are refused without the torn flag.
        EXPECT_FALSE(parseRecordFile(kept + lineEnd + rest, kind).whole()) << what << ": only when asked";
        // Glued to the torn bytes, an entry after them is lost in them, or
        // torn itself. (A header's code line is letters, which torn letters
        // can pass for, so a header is left out of this.)
        if (!lineEnd.empty() && rest.starts_with("......!!!!!!!!")) {
          const RecordFile glued = parseRecordFile(kept + rest, kind, true);
          EXPECT_TRUE(!glued.whole() || glued.blocks.size() < blocks.size() ||
                      glued.blocks[b + 1].kind == RecordBlock::Kind::Torn)
              << what << ": glued";
        }
      }
    }
  }
}

TEST(RecordReader, RefusesStrayLinesAndLoneLineBreaks) {
  const std::string master = twoRuns().file(kMaster);
  const std::string spoilt[] = {
      master + "stray\r\n",
      master.substr(0, 200) + "\n" + master.substr(200),
      master.substr(0, 200) + "\r" + master.substr(200),
      "\r\n" + master,
  };
  // The four spoilt copies are a stray line after the last block, a lone LF at byte 200, a lone CR
  // at byte 200, and an empty line before the header.
  for (const std::string& bytes : spoilt) EXPECT_FALSE(parseRecordFile(bytes, RecordKind::Master).whole());
  EXPECT_FALSE(parseRecordFile(master, RecordKind::Send).whole()) << "the send file has no number lines";
  EXPECT_FALSE(parseRecordFile(master, RecordKind::Notes).whole()) << "the notes file has no header";
}

}  // namespace
}  // namespace answerbook::records

namespace answerbook::records {
namespace {

// A send file of one run, spelled out line by line: a response on lines 7
// to 13 and a note on lines 14 to 20.
const std::vector<std::string> kSendLines = {
    "zzzzzzzzzzzzzzzzzzzzz",
    "Student Name:  Ada Lovelace",
    "assignment #001",
    "001.  Final Exam",
    "Initials:  ALB",
    "Date and Time 03-07-2004 14:05:09",
    "......!!!!!!!!...................................",
    "                                    14:06:10",
    "Copy the first problem",
    "......!!!!!!!!...................................",
    "RESPONSE -->  ",
    "Answer one",
    ".................................................",
    "......!!!!!!!!...................................",
    "                                    14:07:00",
    "                                    03-07-200414:07:00",
    "Copy the first problem",
    "......!!!!!!!!...................................",
    "NOTES -------> a note",
    ".................................................",
};

// The default ends each line with CR LF, as the program writes; passing "\n" gives LF files.
std::string joinedLines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

std::vector<std::string> withLine(std::vector<std::string> lines, std::size_t number, const std::string& text) {
  lines[number - 1] = text;
  return lines;
}

TEST(RecordReader, ReadsTheFieldsOfEachBlockAndWhereItStands) {
  const RecordFile file = parseRecordFile(joinedLines(kSendLines), RecordKind::Send);
  ASSERT_TRUE(file.whole()) << file.error;
  ASSERT_EQ(file.blocks.size(), 3u);
  const RecordBlock& header = file.blocks[0];
  EXPECT_EQ(header.name, "Ada Lovelace");
  EXPECT_EQ(header.assignment, "001");
  EXPECT_EQ(header.title, "001.  Final Exam");
  EXPECT_EQ(header.initials, "ALB");
  EXPECT_EQ(header.date, "03-07-2004");
  EXPECT_EQ(header.time, "14:05:09");
  // 14:05:09 is 14 * 3600 + 5 * 60 + 9 = 50709 seconds.
  EXPECT_EQ(header.seconds, 14 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(file.blocks[1].line, 7u);
  EXPECT_EQ(file.blocks[1].lastLine, 13u);
  EXPECT_EQ(file.blocks[1].time, "14:06:10");
  EXPECT_EQ(file.blocks[1].text, "Answer one");
  // The count of characters in "Answer one" is 10.
  EXPECT_EQ(file.blocks[1].characters, 10u);
  EXPECT_EQ(file.blocks[2].kind, RecordBlock::Kind::Notes);
  EXPECT_EQ(file.blocks[2].date, "03-07-2004");
  EXPECT_EQ(file.blocks[2].text, "a note");
  EXPECT_EQ(file.blocks[2].line, 14u);
  // Each line of the note block is counted with its CR LF, from its first divider (51) through the
  // note line (23) to the closing dots (51).
  EXPECT_EQ(file.blocks[2].bytes, 51u + 46 + 56 + 24 + 51 + 23 + 51);
  // recordKindOf tells a send file from its content alone.
  EXPECT_EQ(recordKindOf(joinedLines(kSendLines)), RecordKind::Send);
}

// Each kind of damage is found at its line; the blocks around it are still read.
TEST(RecordReader, NamesEachFindingWithItsLineAndReadsOn) {
  struct Case {
    const char* what;
    std::string bytes;
    Finding::Kind kind;
    std::size_t line;
    std::size_t blocks;  // read besides the damage
  };
  std::vector<std::string> stray = kSendLines;
  stray.insert(stray.begin() + 13, "a line typed into the file");
  std::vector<std::string> cut = kSendLines;
  cut[9] = "......!!!!!!";  // the response cut short in its second divider line
  cut.erase(cut.begin() + 10, cut.begin() + 13);
  const Case cases[] = {
      {"LF line ends", joinedLines(kSendLines, "\n"), Finding::Kind::LineEnds, 1, 3},
      {"one lone CR", joinedLines(withLine(kSendLines, 12, "Answer\rone")), Finding::Kind::LineEnds, 12, 3},
      {"a time line of another form",
       joinedLines(withLine(kSendLines, 8, "                                    2:06 PM")), Finding::Kind::StampForm, 8,
       3},
      {"a month 13", joinedLines(withLine(kSendLines, 16, "                                    13-07-200414:07:00")),
       Finding::Kind::StampForm, 16, 3},
      {"the master file's header stamp", joinedLines(withLine(kSendLines, 6, "Date and Time 03-07-200414:05:09")),
       Finding::Kind::StampForm, 6, 3},
      {"time backwards", joinedLines(withLine(kSendLines, 15, "                                    13:07:00")),
       Finding::Kind::TimeBackwards, 15, 3},
      {"a stray line", joinedLines(stray), Finding::Kind::ForeignLines, 14, 3},
      {"a block cut short", joinedLines(cut), Finding::Kind::TornBlock, 7, 2},
      {"no last line end", joinedLines(kSendLines).substr(0, joinedLines(kSendLines).size() - 2),
       Finding::Kind::NoLastLineEnd, 20, 3},
      {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + joinedLines(kSendLines), Finding::Kind::Utf8, 0, 3},
  };
  for (const Case& c : cases) {
    const RecordFile file = parseRecordFile(c.bytes, RecordKind::Send);
    EXPECT_FALSE(file.whole()) << c.what;
    // Each case holds exactly one kind of damage, so exactly one finding is expected.
    ASSERT_EQ(file.findings.size(), 1u) << c.what << ": " << file.error;
    EXPECT_EQ(file.findings[0].kind, c.kind) << c.what << ": " << file.findings[0].what;
    EXPECT_EQ(file.findings[0].line, c.line) << c.what << ": " << file.findings[0].what;
    std::size_t read = 0;
    // Torn blocks are left out of the count, so it counts only the blocks read whole around the
    // damage.
    for (const RecordBlock& b : file.blocks) read += b.kind != RecordBlock::Kind::Torn;
    EXPECT_EQ(read, c.blocks) << c.what;
  }
}

TEST(RecordReader, TellsTheBytesOfABlockCutShort) {
  std::vector<std::string> cut = kSendLines;
  cut[11] = "Answ";  // the response cut in its text, the note after it on a line of its own
  cut.erase(cut.begin() + 12);
  const RecordFile file = parseRecordFile(joinedLines(cut), RecordKind::Send);
  ASSERT_EQ(file.findings.size(), 1u);
  // The 194 bytes are 51 + 46 + 24 + 51 + 16 + 6, the six lines of the cut response, each with its
  // CR LF.
  EXPECT_EQ(file.findings[0].what, "a block cut short: 194 bytes on lines 7 to 12");
  EXPECT_EQ(file.blocks[1].bytes, 51u + 46 + 24 + 51 + 16 + 6);
  EXPECT_TRUE(parseRecordFile(joinedLines(cut), RecordKind::Send, true).whole()) << "torn blocks allowed";
}

// A file saved again in UTF-8 is read as the code page bytes it held.
TEST(RecordReader, ReadsAFileSavedAgainInUtf8) {
  const std::string answer = "caf\xE9 \x80 5 \xB5m";  // é, the euro sign, the micro sign
  const std::string cp1252 = joinedLines(withLine(kSendLines, 12, answer));
  // The same three characters in UTF-8, with LF line ends, make the file as if saved again in
  // UTF-8.
  const std::string utf8 = joinedLines(withLine(kSendLines, 12, "caf\xC3\xA9 \xE2\x82\xAC 5 \xC2\xB5m"), "\n");
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
    const RecordFile file = parseRecordFile(bytes, RecordKind::Send);
    EXPECT_EQ(file.form, bytes.starts_with("\xEF") ? TextForm::Utf8WithBom : TextForm::Utf8);
    ASSERT_EQ(file.blocks.size(), 3u);
    EXPECT_EQ(file.blocks[1].text, answer);
    // A UTF-8 file gives two findings, the Utf8 one first and then one for the LF line ends.
    ASSERT_EQ(file.findings.size(), 2u) << "UTF-8 and LF";
    EXPECT_EQ(file.findings[0].kind, Finding::Kind::Utf8);
  }
  EXPECT_EQ(parseRecordFile(cp1252, RecordKind::Send).form, TextForm::Cp1252);
  // The code page bytes alone, with CR LF, read as whole.
  EXPECT_TRUE(parseRecordFile(cp1252, RecordKind::Send).whole());
}

TEST(RecordReader, CountsOnPastMidnightAndAfreshAtEachRun) {
  std::vector<std::string> lines = withLine(kSendLines, 6, "Date and Time 03-07-2004 23:59:30");
  lines = withLine(lines, 8, "                                    23:59:59");
  lines = withLine(lines, 15, "                                    00:01:00");
  const RecordFile file = parseRecordFile(joinedLines(lines), RecordKind::Send);
  EXPECT_TRUE(file.whole()) << file.error;
  ASSERT_EQ(file.blocks.size(), 3u);
  // 00:01:00 after 23:59:59 is counted into the next day: 24 * 3600 + 60 = 86460.
  EXPECT_EQ(file.blocks[2].seconds, 24 * 3600 + 60);
  // A second run that morning starts a clock of its own.
  const RecordFile two = parseRecordFile(joinedLines(lines) + joinedLines(kSendLines), RecordKind::Send);
  EXPECT_TRUE(two.whole()) << two.error;
}

TEST(RecordReader, KnowsAFileByItsContent) {
  const std::string send = joinedLines(kSendLines);
  EXPECT_EQ(recordKindOf(send), RecordKind::Send);
  // Only the header stamp differs, with no space between date and time, and that alone makes the
  // content read as a master file.
  EXPECT_EQ(recordKindOf(joinedLines(withLine(kSendLines, 6, "Date and Time 03-07-200414:05:09"))), RecordKind::Master);
  // The lines from the note's divider on, with no header, read as a notes file.
  EXPECT_EQ(recordKindOf(joinedLines({kSendLines.begin() + 13, kSendLines.end()})), RecordKind::Notes);
  EXPECT_EQ(recordKindOf("just some notes of my own\r\n"), std::nullopt);
  // The length is given explicitly because the bytes hold a NUL, where a C string would end.
  EXPECT_EQ(recordKindOf(std::string("\0\x01\x02 binary", 10)), std::nullopt);
}

}  // namespace
}  // namespace answerbook::records
