#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "drafts/draft_file.h"
#include "support/run_builder.h"
#include "support/scratch_folder.h"
#include "window/main_window.h"

namespace answerbook {
namespace {

const std::string kStudent = "First_Middle_Last";

// The answer being typed in the real window: the window only says that the
// student changed the answer box and runs the draft timer.
class DraftWindowTest : public ::testing::Test {
 protected:
  explicit DraftWindowTest(testing::RunBuilder parts = testing::RunBuilder())
      : run(parts.window(window)) {
    run.loadExam();
    window.show();
  }

  void click(const char* button) {
    QTest::mouseClick(qobject_cast<QPushButton*>(window.control(button)), Qt::LeftButton);
  }
  QPlainTextEdit* answerBox() { return qobject_cast<QPlainTextEdit*>(window.control("txt_answer")); }
  // Waits for the draft timer's one tick and its work.
  void waitForTheTick() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.draftTimer().isActive(); }, 10'000));
    run.platform().drafts.settle();
  }
  std::optional<std::string> kept() {
    const auto& drafts = run.world.drafts.drafts;
    const auto it = drafts.find(kStudent);
    if (it == drafts.end()) return std::nullopt;
    return draftOf(it->second)->text;
  }

  MainWindow window;
  testing::FakeRun run;
};

TEST_F(DraftWindowTest, TypingStartsTheOneShotDraftTimerAndItsTickKeepsTheAnswer) {
  QTimer& timer = window.draftTimer();
  EXPECT_EQ(timer.objectName(), "tmr_draft");
  EXPECT_EQ(timer.interval(), 2000);
  EXPECT_TRUE(timer.isSingleShot());
  EXPECT_FALSE(timer.isActive());

  click("cmdNextQuestion");
  QTest::keyClicks(answerBox(), "typed in the window");
  EXPECT_TRUE(timer.isActive());
  waitForTheTick();
  EXPECT_EQ(kept(), "typed in the window");
  EXPECT_FALSE(timer.isActive());
}

// What the program puts into the box is no change of the student's: the
// instructions coming back, the box emptied after recording.
TEST_F(DraftWindowTest, WhatTheProgramPutsIntoTheBoxStartsNoTimer) {
  click("cmdNextQuestion");
  click("cmdNextQuestion");
  ASSERT_FALSE(answerBox()->toPlainText().isEmpty()) << "the instructions are back";
  EXPECT_FALSE(window.draftTimer().isActive());
  answerBox()->selectAll();
  QTest::keyClicks(answerBox(), "x");
  click("cmd_enter_response");
  waitForTheTick();
  EXPECT_EQ(kept(), std::nullopt);
  EXPECT_EQ(run.world.drafts.keeps, 0);
}

// The session manager asks the program to save its work before it closes
// the window: that close is not the student's.
TEST_F(DraftWindowTest, AtTheEndOfTheDesktopSessionTheDraftStays) {
  QTest::keyClicks(answerBox(), "an answer");
  waitForTheTick();
  ASSERT_EQ(kept(), "an answer");

  window.sessionEnding();
  window.close();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(kept(), "an answer");
}

TEST_F(DraftWindowTest, TheStudentsCloseBoxTakesTheDraftAway) {
  QTest::keyClicks(answerBox(), "an answer");
  waitForTheTick();
  ASSERT_EQ(kept(), "an answer");
  window.close();
  EXPECT_TRUE(run.ended());
  EXPECT_EQ(kept(), std::nullopt);
  EXPECT_TRUE(run.world.dialogs.messages.empty());
}

// The program's own drafts, written by their thread, in a folder of the
// test's: kept while typing, back at the next start, gone with quit program.
class HostDraftWindowTest : public DraftWindowTest {
 protected:
  HostDraftWindowTest() : DraftWindowTest(testing::RunBuilder().hostDrafts(folder().string())) {}
  static const std::filesystem::path& folder() {
    static testing::ScratchFolder scratch("draft-window");
    static const std::filesystem::path state = scratch.path() / "answerbook";
    return state;
  }
};

TEST_F(HostDraftWindowTest, TheDraftFileComesAndGoesWithTheAnswer) {
  const std::filesystem::path file = folder() / "draft_First_Middle_Last.txt";
  QTest::keyClicks(answerBox(), "on the disk");
  waitForTheTick();
  ASSERT_TRUE(std::filesystem::exists(file));

  MainWindow second;
  testing::FakeRun again(testing::RunBuilder().hostDrafts(folder().string()).window(second));
  again.loadExam();
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(second.control("txt_answer"))->toPlainText(), "on the disk");
  ASSERT_EQ(again.world.dialogs.messages.size(), 1u);

  QTest::mouseClick(qobject_cast<QPushButton*>(second.control("cmd_quit")), Qt::LeftButton);
  EXPECT_TRUE(again.ended());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

// A folder for the drafts that cannot be made (a file stands where it would
// go): the student is told once, naming it, and goes on as before.
class UnwritableDraftWindowTest : public DraftWindowTest {
 protected:
  UnwritableDraftWindowTest() : DraftWindowTest(testing::RunBuilder().hostDrafts(folder().string())) {}
  static const std::filesystem::path& folder() {
    static testing::ScratchFolder scratch("draft-window-blocked");
    static const std::filesystem::path state = [] {
      std::ofstream(scratch.path() / "state") << "a file where the folder would go";
      return scratch.path() / "state" / "answerbook";
    }();
    return state;
  }
};

TEST_F(UnwritableDraftWindowTest, ADraftThatCannotBeWrittenIsToldOnceNamingTheFolder) {
  QTest::keyClicks(answerBox(), "an answer");
  waitForTheTick();
  QTest::keyClicks(answerBox(), " and more");
  waitForTheTick();
  ASSERT_EQ(run.world.dialogs.messages.size(), 1u);
  EXPECT_EQ(run.world.dialogs.messages[0],
            "Your answer cannot be kept in the folder " + folder().string() +
                ", where the program keeps what you type until you record it, so it would be lost if the "
                "computer stopped now.  It stays in the answer box, and Enter Response and Save as Notes record "
                "it as usual.  This message is not shown again.");
  EXPECT_EQ(answerBox()->toPlainText(), "an answer and more");
  click("cmd_enter_response");
  EXPECT_NE(run.file(testing::kMasterFile).find("RESPONSE -->  \r\nan answer and more\r\n"), std::string::npos);
  EXPECT_EQ(run.world.dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace answerbook
