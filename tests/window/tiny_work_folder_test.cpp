#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "form/error_trap.h"
#include "records/record_reader.h"
#include "support/run_builder.h"
#include "support/scratch_folder.h"
#include "window/main_window.h"
#include "window/private_mounts.h"
#include "window/qt_text.h"

namespace answerbook {
namespace {

namespace fs = std::filesystem;
using records::parseRecordFile;
using records::RecordBlock;
using records::RecordKind;

constexpr std::size_t kPage = 4096;

// The program in its real window, on this host's files, with its work folder
// on a tmpfs of 64 KiB mounted for the test alone. Only the message boxes are
// a stand-in, so that the test can read them.
class TinyWorkFolder {
 public:
  // With `fullAtTheStart`, the program starts on a work folder that is full.
  explicit TinyWorkFolder(bool fullAtTheStart = false) {
    work_ = top_.path() / "drives" / "c" / "zelmwork";
    fs::create_directories(work_);
    if (::mount("tmpfs", work_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      whyNot_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (fullAtTheStart) fillLeaving(0);
    run_.emplace(testing::RunBuilder().hostFiles((top_.path() / "drives").string()).window(window_));
    run_->load({"1", "Ada Lovelace", "ALB", "1"});
    window_.show();
  }

  ~TinyWorkFolder() {
    run_.reset();
    if (mounted_) ::umount2(work_.c_str(), MNT_DETACH);
  }

  const std::string& whyNot() const { return whyNot_; }

  void click(const char* button) {
    QTest::mouseClick(qobject_cast<QPushButton*>(window_.control(button)), Qt::LeftButton);
  }
  QPlainTextEdit* box(const char* name) { return qobject_cast<QPlainTextEdit*>(window_.control(name)); }

  fs::path file(const std::string& name) const { return work_ / name; }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Fills the tmpfs with files of one page each until no page is left, then
  // frees `pages` of them again.
  void fillLeaving(int pages) {
    const std::string page(kPage, 'f');
    for (int n = 0;; ++n) {
      const fs::path filler = work_ / ("filler-" + std::to_string(n));
      const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) throw std::runtime_error("filler: " + std::string(std::strerror(errno)));
      const ssize_t written = ::write(fd, page.data(), page.size());
      ::close(fd);
      if (written != static_cast<ssize_t>(page.size())) {
        fs::remove(filler);
        break;
      }
      fillers_.push_back(filler);
    }
    for (int i = 0; i < pages && !fillers_.empty(); ++i) freeOnePage();
  }

  void freeEverything() {
    while (!fillers_.empty()) freeOnePage();
  }

  void remount(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    if (::mount(nullptr, work_.c_str(), nullptr, flags, nullptr) != 0) {
      throw std::runtime_error("remount: " + std::string(std::strerror(errno)));
    }
  }

  // The fakes of the run, its message boxes among them.
  testing::FakeWorld& world() { return run_->world; }

 private:
  void freeOnePage() {
    fs::remove(fillers_.back());
    fillers_.pop_back();
  }

  testing::ScratchFolder top_{"tiny"};
  fs::path work_;
  bool mounted_ = false;
  std::string whyNot_;
  std::vector<fs::path> fillers_;
  MainWindow window_;
  std::optional<testing::FakeRun> run_;
};

const std::string kMaster = "masterFile_Ada_Lovelace.txt";
const std::string kSend = "send_0307Ada_Lovelace.txt";
const std::string kNotes = "notes_Ada_Lovelace.txt";

struct RecordFileName {
  std::string name;
  RecordKind kind;
};
const RecordFileName kRecordFiles[] = {
    {kMaster, RecordKind::Master}, {kSend, RecordKind::Send}, {kNotes, RecordKind::Notes}};

int entriesHolding(const std::string& bytes, RecordKind kind, const std::string& text) {
  const records::RecordFile file = parseRecordFile(bytes, kind);
  EXPECT_TRUE(file.whole()) << file.error;
  int count = 0;
  for (const RecordBlock& block : file.blocks) count += block.kind != RecordBlock::Kind::Header && block.text == text;
  return count;
}

// A click the disk refuses, and the same click once it may write again:
// the student is told the error's number, keeps the answer, and no file
// holds a part of the entry; the retry leaves the entry once in each file.
void refusedThenRecorded(TinyWorkFolder& folder, const char* button, const std::string& answer, int error,
                         const std::function<void()>& allowWriting, const std::string& what) {
  const bool notes = std::string(button) == "cmd_save_as_notes";
  folder.click("cmdNextQuestion");
  const QString question = folder.box("txt_question")->toPlainText();
  folder.box("txt_answer")->setPlainText(toQString(answer));
  std::map<std::string, std::string> before;
  for (const RecordFileName& f : kRecordFiles) before[f.name] = folder.read(f.name);

  folder.click(button);
  EXPECT_EQ(folder.world().dialogs.messages, std::vector<std::string>{generalErrorMessage(error)}) << what;
  EXPECT_EQ(fromQString(folder.box("txt_answer")->toPlainText()), answer) << what;
  EXPECT_EQ(folder.box("txt_question")->toPlainText(), question) << what;
  for (const RecordFileName& f : kRecordFiles) {
    EXPECT_EQ(folder.read(f.name), before[f.name]) << what << ": a part of the entry in " << f.name;
  }

  allowWriting();
  folder.click(button);
  EXPECT_EQ(folder.world().dialogs.messages.size(), 1u) << what << ": the retry failed too";
  EXPECT_EQ(folder.box("txt_answer")->toPlainText(), "") << what;
  for (const RecordFileName& f : kRecordFiles) {
    const bool belongs = notes || f.kind != RecordKind::Notes;
    const std::string now = folder.read(f.name);
    EXPECT_EQ(now.substr(0, before[f.name].size()), before[f.name]) << what << ": " << f.name;
    EXPECT_EQ(entriesHolding(now, f.kind, answer), belongs ? 1 : 0) << what << ": " << f.name;
  }
}

// A work folder that fills up. The long answer needs a page more in every
// file, so the free pages decide which file of the click is refused: the
// first, or a later one after the earlier ones took the entry.
TEST(TinyWorkFolder, ADiskThatFillsUpRefusesTheWholeEntryAndTheRetryRecordsItOnce) {
  struct Case {
    const char* what;
    const char* button;
    int freePages;
  };
  const Case cases[] = {
      {"response, the master file refused", "cmd_enter_response", 0},
      {"response, the send file refused after the master file took it", "cmd_enter_response", 1},
      {"note, the notes file refused after the master and send files took it", "cmd_save_as_notes", 2},
  };
  for (const Case& c : cases) {
    if (!testing::whyNoPrivateMounts().empty()) GTEST_SKIP() << testing::whyNoPrivateMounts();
    TinyWorkFolder folder;
    if (!folder.whyNot().empty()) GTEST_SKIP() << folder.whyNot();
    ASSERT_TRUE(folder.world().dialogs.messages.empty()) << folder.world().dialogs.messages.front();
    folder.fillLeaving(c.freePages);
    const std::string answer(kPage - 96, 'w');
    refusedThenRecorded(folder, c.button, answer, err::kDiskFull, [&] { folder.freeEverything(); }, c.what);
  }
}

// A work folder that becomes read-only between two clicks: error 75, a
// path/file access error, and nothing written; once it may be written again
// the retry records the entry once.
TEST(TinyWorkFolder, AReadOnlyFolderRefusesTheEntryAndTheRetryRecordsItOnce) {
  for (const char* button : {"cmd_enter_response", "cmd_save_as_notes"}) {
    if (!testing::whyNoPrivateMounts().empty()) GTEST_SKIP() << testing::whyNoPrivateMounts();
    TinyWorkFolder folder;
    if (!folder.whyNot().empty()) GTEST_SKIP() << folder.whyNot();
    ASSERT_TRUE(folder.world().dialogs.messages.empty()) << folder.world().dialogs.messages.front();
    folder.remount(true);
    refusedThenRecorded(folder, button, "an answer for a read-only folder", err::kPathFileAccessError,
                        [&] { folder.remount(false); }, button);
  }
}

// A work folder full at the start: the header block cannot be written and
// the student is told (61). Once there is room, the run's first entry
// carries the header block in front of it, in the master and the send file,
// so that it stands in its run; the next entry comes without one.
TEST(TinyWorkFolder, AHeaderTheFullDiskRefusedAtTheStartComesWithTheFirstEntry) {
  for (const char* button : {"cmd_enter_response", "cmd_save_as_notes"}) {
    if (!testing::whyNoPrivateMounts().empty()) GTEST_SKIP() << testing::whyNoPrivateMounts();
    TinyWorkFolder folder(true);
    if (!folder.whyNot().empty()) GTEST_SKIP() << folder.whyNot();
    EXPECT_EQ(folder.world().dialogs.messages, std::vector<std::string>{generalErrorMessage(err::kDiskFull)});
    EXPECT_EQ(folder.read(kMaster), "") << button;
    EXPECT_EQ(folder.read(kSend), "") << button;

    folder.freeEverything();
    for (const char* answer : {"the first answer", "the second answer"}) {
      folder.click("cmdNextQuestion");
      folder.box("txt_answer")->setPlainText(answer);
      folder.click(button);
    }
    EXPECT_EQ(folder.world().dialogs.messages.size(), 1u) << button;
    const bool note = std::string(button) == "cmd_save_as_notes";
    const RecordBlock::Kind entry = note ? RecordBlock::Kind::Notes : RecordBlock::Kind::Response;
    for (const RecordFileName& f : kRecordFiles) {
      const records::RecordFile file = parseRecordFile(folder.read(f.name), f.kind);
      ASSERT_TRUE(file.whole()) << button << ", " << f.name << ": " << file.error;
      std::vector<RecordBlock::Kind> kinds;
      for (const RecordBlock& block : file.blocks) kinds.push_back(block.kind);
      std::vector<RecordBlock::Kind> want = {RecordBlock::Kind::Header, entry, entry};
      if (f.kind == RecordKind::Notes) want.erase(want.begin(), note ? want.begin() + 1 : want.end());
      EXPECT_EQ(kinds, want) << button << ", " << f.name;
    }
  }
}

}  // namespace
}  // namespace answerbook
