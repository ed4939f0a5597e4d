/*
 * Builds a two-student class folder with the scripted helpers, then checks what reading it yields.
 * findClassFiles finds each student's files, and readStudent turns them into a StudentRecord with
 * runs, entries and remarks. runReport supplies the exit status, the text summary and the HTML and
 * CSV files. The damage cases rewrite one file of a fresh folder and expect each finding at an
 * exact file and line. Said entries with finding false are remarks and never count as findings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "report/class_files.h"
#include "report/report_outcome.h"
#include "report/student_record.h"
#include "support/class_folder.h"
#include "support/scratch_folder.h"

namespace answerbook::report {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::ScriptedRun;
using testing::ScriptedStudent;
using testing::Step;

// Ada works the exam once: one-line answers, a note with a micro sign, the
// second answer on two lines with quotes. Blaise starts it twice on the
// 7th and once on the 8th, and on the 8th answers after the last line.
std::vector<ScriptedStudent> theClass() {
  ScriptedRun ada = testing::usualRun("03-07-2004", "14:05:09");
  for (Step& step : ada.steps) {
    // B5 is the code page byte of the micro sign, so the note is code page text until it is
    // output.
    if (step.kind == Step::Kind::Note) step.text = "Check the units (\xB5m) in problem 3 again";
    if (step.text == "Answer to problem 2") step.text = "Answer to problem 2\r\nworked on paper, \"twice\"";
  }
  ScriptedRun third = testing::usualRun("03-08-2004", "10:00:00", 3);
  // A Next step followed by a Response makes Blaise's last entry fall after the exam's last line.
  third.steps.push_back({Step::Kind::Next, "10:20:00", ""});
  third.steps.push_back({Step::Kind::Response, "10:21:00", "Done, I think"});
  return {
      {"Ada Lovelace", "ALB", {ada}},
      {"Blaise Pascal",
       "BPX",
       {testing::usualRun("03-07-2004", "09:00:00", 5), testing::usualRun("03-07-2004", "13:00:00", 2), third}},
  };
}

// Binary mode keeps each CRLF, which linesOf and the byte checks rely on.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Each line loses its CRLF, and a final CRLF adds no empty line: "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The end is written after every line, the last included, so linesOf and joined round-trip a CRLF
// file.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// Changes the lines of one file of the class folder.
void editLines(const fs::path& file, const std::function<void(std::vector<std::string>&)>& edit) {
  std::vector<std::string> lines = linesOf(readBytes(file));
  edit(lines);
  writeBytes(file, joined(lines));
}

struct Found {
  // A line of 0 means the finding is about the whole file, such as an empty file or one saved in
  // UTF-8.
  std::string file;  // its name alone
  std::size_t line;
  std::string what;
};

// Every finding about the class, and the records of its students.
std::vector<Found> findingsIn(const fs::path& folder, std::vector<StudentRecord>* records = nullptr) {
  // Findings from the folder scan come first, then each student's, in the order files.students
  // yields them; records keep that order.
  const ClassFiles files = findClassFiles({folder});
  std::vector<Found> found;
  for (const Said& s : files.said) {
    if (s.finding) found.push_back({fs::path(s.file).filename().string(), s.line, s.what});
  }
  for (const auto& [key, student] : files.students) {
    StudentRecord record = readStudent(student);
    for (const Said& s : record.said) {
      if (s.finding) found.push_back({fs::path(s.file).filename().string(), s.line, s.what});
    }
    if (records != nullptr) records->push_back(std::move(record));
  }
  return found;
}

// Used only for failure messages, one finding per line.
std::string listed(const std::vector<Found>& found) {
  std::string text;
  for (const Found& f : found) text += "\n  " + f.file + ":" + std::to_string(f.line) + ": " + f.what;
  return text;
}

class ClassReport : public ::testing::Test {
 protected:
  ClassReport() : scratch_("report") {
    scratch_.keepOnFailure();
    testing::writeClassFolder(folder(), theClass());
  }
  fs::path folder() const { return scratch_.path() / "class"; }
  fs::path file(const std::string& name) const { return folder() / name; }
  std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }

  ScratchFolder scratch_;
};

TEST_F(ClassReport, FindsNothingInTheWholeFilesAndReportsEachRun) {
  std::vector<StudentRecord> records;
  // Text streamed into a gtest assertion is evaluated only on failure, so the second reading runs
  // only then.
  EXPECT_EQ(findingsIn(folder(), &records).size(), 0u) << listed(findingsIn(folder()));
  ASSERT_EQ(records.size(), 2u);

  const StudentRecord& ada = records[0];
  EXPECT_EQ(ada.name, "Ada Lovelace");
  EXPECT_EQ(ada.initials, "ALB");
  EXPECT_EQ(ada.files.size(), 3u);
  ASSERT_EQ(ada.runs.size(), 1u);
  const report::Run& run = ada.runs[0];
  EXPECT_EQ(run.date, "03-07-2004");
  EXPECT_EQ(run.time, "14:05:09");
  EXPECT_EQ(run.title, "001.  Final Exam");
  EXPECT_EQ(run.problemOrder, (std::vector<std::string>{"A1", "C2", "E4", "D2", "B2", "F4"}));
  ASSERT_EQ(run.entries.size(), 7u);
  // Problem 1 shown at 14:06:09, answered at 14:09:39; the note on problem 3 at 14:15:09.
  EXPECT_EQ(run.entries[0].time, "14:09:39");
  // Measured from the run's start at 14:05:09, not from when problem 1 was shown: 14:09:39 is 270
  // s later.
  EXPECT_EQ(run.entries[0].sincePrevious, 4 * 60 + 30);
  EXPECT_EQ(run.entries[0].problemCode, "A1");
  EXPECT_EQ(run.entries[1].text, "Answer to problem 2\r\nworked on paper, \"twice\"");
  // 19 characters, one for the CRLF and 24 for the second line make 44.
  EXPECT_EQ(run.entries[1].length, 44u) << "a line break counts as one character";
  // The micro sign counts as one character of the 39.
  EXPECT_EQ(run.entries[2].length, 39u);
  EXPECT_TRUE(run.entries[2].notes);
  // The problem is zero-based: index 2 of problemOrder is "E4".
  EXPECT_EQ(run.entries[2].problem, 2);
  EXPECT_EQ(run.entries[2].problemCode, "E4");
  // The answer before the note was at 14:13:39, and 14:15:09 is 90 s later.
  EXPECT_EQ(run.entries[2].sincePrevious, 60 + 30);
  // The last answer, 14:29:39, is 24 min 30 s after the 14:05:09 start.
  EXPECT_EQ(run.entries[6].sinceStart, 24 * 60 + 30);

  const StudentRecord& blaise = records[1];
  ASSERT_EQ(blaise.runs.size(), 3u);
  // The 13:00 run is the second of two starts on 03-07-2004.
  EXPECT_EQ(blaise.runs[1].startOfDay, 2u);
  EXPECT_EQ(blaise.runs[1].startsThatDay, 2u);
  EXPECT_EQ(blaise.runs[2].startsThatDay, 1u);
  ASSERT_EQ(blaise.runs[2].entries.size(), 8u);
  EXPECT_EQ(blaise.runs[2].entries[7].place, Entry::Place::AfterLastLine);
  EXPECT_EQ(blaise.runs[2].entries[7].text, "Done, I think");
  const bool remarked = std::any_of(blaise.said.begin(), blaise.said.end(), [](const Said& s) {
    // Answering after the last line is a remark, not a finding, so the whole class still reports
    // status 0.
    return !s.finding && s.what == "recorded after the last line of the exam was shown";
  });
  EXPECT_TRUE(remarked);

  const Outcome whole = report({folder().string()});
  EXPECT_EQ(whole.status, 0) << whole.out << whole.err;
  EXPECT_NE(whole.out.find("\n2 students, 7 record files, 4 runs, 29 entries: every file whole and consistent\n"),
            std::string::npos)
      << whole.out;
  EXPECT_NE(whole.out.find("start 2 of 2 that day"), std::string::npos) << whole.out;
}

// Each damage is found at its file and line, and nothing else is.
TEST_F(ClassReport, FindsEachDamageAtItsFileAndLine) {
  // Ada's master: header on lines 1-6, responses of ten lines at 7, 17
  // (eleven lines: two lines of text), the note of seven at 28, responses at
  // 35, 45, 55, 65. Her send file: responses of seven lines at 7, 14
  // (eight), the note at 22, responses at 29, 36, 43, 50.
  const std::string master = "masterFile_Ada_Lovelace.txt";
  const std::string send = "send_0307Ada_Lovelace.txt";
  const std::string notes = "notes_Ada_Lovelace.txt";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<Found> expected;  // the start of each finding's text
  };
  const Case cases[] = {
      {"a torn block: the closing line of a response lost",
       [&] { editLines(file(master), [](auto& lines) { lines.erase(lines.begin() + 26); }); },
       {{master, 17, "a block cut short: "},
        {send, 14, "the response of 14:13:39 is not in masterFile_Ada_Lovelace.txt"}}},
      {"an edited answer",
       [&] { editLines(file(master), [](auto& lines) { lines[52] = "Answer to problem 4, corrected"; }); },
       {{master, 45, "the response of 14:21:39 reads otherwise in send_0307Ada_Lovelace.txt line 36"}}},
      {"an entry taken out of the send file",
       [&] { editLines(file(send), [](auto& lines) { lines.erase(lines.begin() + 42, lines.begin() + 49); }); },
       {{master, 55, "the response of 14:25:39 is missing from send_0307Ada_Lovelace.txt"}}},
      {"a note taken out of the notes file",
       [&] { writeBytes(file(notes), ""); },
       {{master, 28, "the note of 14:15:09 is missing from notes_Ada_Lovelace.txt"},
        {notes, 0, "an empty notes file"}}},
      {"the send file saved again in UTF-8 with LF line ends and a byte order mark",
       [&] {
         // The byte order mark, then each line with B5 widened to C2 B5 and ended by LF; the 56
         // lines each lose their CR.
         std::string utf8 = "\xEF\xBB\xBF";
         for (const std::string& line : linesOf(readBytes(file(send)))) {
           for (char c : line) utf8 += c == '\xB5' ? std::string("\xC2\xB5") : std::string(1, c);
           utf8 += '\n';
         }
         writeBytes(file(send), utf8);
       },
       {{send, 0, "saved again in UTF-8 with a byte order mark"}, {send, 1, "56 lines end in LF alone"}}},
      {"the notes file saved again in UTF-8 without a byte order mark",
       [&] {
         std::string bytes = readBytes(file(notes));
         // Only the first micro sign is widened, with no byte order mark, so the notes file alone
         // is told as UTF-8.
         bytes.replace(bytes.find('\xB5'), 1, "\xC2\xB5");
         writeBytes(file(notes), bytes);
       },
       {{notes, 0, "saved again in UTF-8, not as"}}},
      {"time set back between two answers",
       [&] { editLines(file(master), [](auto& lines) { lines[35] = std::string(36, ' ') + "14:01:00"; }); },
       {{master, 35, "the response of 14:01:00 is stamped 14:17:39 in send_0307Ada_Lovelace.txt line 29"},
        {master, 36, "time runs backwards: 14:01:00 after 14:15:09"}}},
      {"a time stamp of another form",
       [&] { editLines(file(send), [](auto& lines) { lines[7] = std::string(36, ' ') + "2:09 PM"; }); },
       {{send, 8, "a time line not of its fixed form"}}},
      {"a line added to the notes file",
       [&] { writeBytes(file(notes), readBytes(file(notes)) + "my own line\r\n"); },
       {{notes, 8, "a line the program did not write"}}},
  };
  for (const Case& c : cases) {
    // Each case starts from a freshly written folder, so one damage never carries into the next.
    fs::remove_all(folder());
    testing::writeClassFolder(folder(), theClass());
    c.damage();
    const std::vector<Found> found = findingsIn(folder());
    ASSERT_EQ(found.size(), c.expected.size()) << c.what << listed(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].file, c.expected[i].file) << c.what << listed(found);
      EXPECT_EQ(found[i].line, c.expected[i].line) << c.what << listed(found);
      // Only the start of each text is compared, since the rest of a finding's text may vary.
      EXPECT_TRUE(found[i].what.starts_with(c.expected[i].what)) << c.what << listed(found);
    }
    // Any finding makes the report exit with 1.
    EXPECT_EQ(report({folder().string()}).status, 1) << c.what;
  }
}

TEST_F(ClassReport, TakesFilesWhoseNamesDifferInLetterCaseAsOneStudents) {
  // As copied by hand from a folder that changed the letter case.
  const std::string notes = readBytes(file("notes_Ada_Lovelace.txt"));
  fs::remove(file("notes_Ada_Lovelace.txt"));
  writeBytes(file("NOTES_ada_lovelace.txt"), notes);
  std::vector<StudentRecord> records;
  EXPECT_EQ(findingsIn(folder(), &records).size(), 0u) << listed(findingsIn(folder()));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].files.size(), 3u);
  const bool remarked = std::any_of(records[0].said.begin(), records[0].said.end(), [](const Said& s) {
    return !s.finding && s.what.find("differ only in letter case") != std::string::npos;
  });
  EXPECT_TRUE(remarked);
}

TEST_F(ClassReport, ExitsWithTwoOnBadUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{}, "FILE_OR_FOLDER is required"},
      {{"--colour", folder().string()}, "--colour"},
      {{path("no such folder")}, "no such file or folder"},
      {{folder().string(), "--html", file("report.html").string()}, "which is read: the report writes nothing there"},
      {{folder().string(), "--csv", file("masterFile_Ada_Lovelace.txt").string()}, "is read"},
      {{folder().string(), "--csv", path("same"), "--html", path("same")}, "name the same file"},
  };
  // Each usage error exits with 2 and is told on err, not out.
  for (const Case& c : cases) {
    const Outcome outcome = report(c.args);
    EXPECT_EQ(outcome.status, 2) << c.said;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
  }
  // The report must refuse the page inside the folder it reads before writing anything there.
  EXPECT_FALSE(fs::exists(file("report.html")));
  const Outcome help = report({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* told : {"--csv", "--html", "Exit status: 0", "UTF-8", "A4", "letter case", "backwards"}) {
    EXPECT_NE(help.out.find(told), std::string::npos) << told;
  }
}

TEST_F(ClassReport, WritesThePageAndTheTable) {
  const Outcome outcome = report({folder().string(), "--html", path("class.html"), "--csv", path("class.csv")});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string page = readBytes(path("class.html"));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  // The page carries a policy that allows nothing but inline style and loads nothing from outside.
  EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
  for (const char* never : {"<script", "http:", "https:", "src=", "@import", "url("}) {
    EXPECT_EQ(page.find(never), std::string::npos) << never;
  }
  std::size_t marks = 0;
  for (std::size_t at = page.find("class=\"mark "); at != std::string::npos; at = page.find("class=\"mark ", at + 1)) {
    ++marks;
  }
  // One mark per entry: 7 of Ada's and 22 of Blaise's make 29.
  EXPECT_EQ(marks, 29u);
  // The code page micro sign appears as UTF-8 C2 B5 on the page.
  EXPECT_NE(page.find("Check the units (\xC2\xB5m) in problem 3 again"), std::string::npos);
  EXPECT_NE(page.find("worked on paper, &quot;twice&quot;"), std::string::npos);

  const std::string csv = readBytes(path("class.csv"));
  // The CSV starts with a byte order mark, and every heading field is quoted.
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF\"student\",\"initials\",\"run\""));
  EXPECT_NE(csv.find(",\"Answer to problem 2\r\nworked on paper, \"\"twice\"\"\","), std::string::npos);
  std::size_t rows = 0;
  // Counts the CRLFs between a closing and an opening quote: one after the heading and one between
  // each pair of rows, giving 29.
  for (std::size_t at = csv.find("\"\r\n\""); at != std::string::npos; at = csv.find("\"\r\n\"", at + 1)) ++rows;
  EXPECT_EQ(rows, 29u) << "a row per entry after the heading";
}

TEST_F(ClassReport, ShowsAControlCharacterEscapedAndMarksTheEntryOfAFinding) {
  editLines(file("masterFile_Ada_Lovelace.txt"), [](auto& lines) { lines[14] = "Answer \x1B[2J1"; });
  editLines(file("send_0307Ada_Lovelace.txt"), [](auto& lines) { lines[11] = "Answer \x1B[2J1"; });
  editLines(file("send_0307Ada_Lovelace.txt"), [](auto& lines) { lines[26] = "NOTES -------> Check the units"; });
  const Outcome outcome = report({folder().string(), "--html", path("class.html")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out.find('\x1B'), std::string::npos);
  EXPECT_NE(outcome.out.find("Answer \\x1B[2J1"), std::string::npos) << outcome.out;
  const std::string page = readBytes(path("class.html"));
  EXPECT_EQ(page.find('\x1B'), std::string::npos);
  std::size_t flagged = 0;
  for (std::size_t at = page.find("flagged\""); at != std::string::npos; at = page.find("flagged\"", at + 1)) ++flagged;
  // The finding marks both the note's mark and its entry on the page.
  EXPECT_EQ(flagged, 2u) << "the note's mark and its entry";
}

}  // namespace
}  // namespace answerbook::report
