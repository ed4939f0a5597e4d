/*
 * Drives the next-question click through a fake run over a loaded exam and checks the question
 * box, the answer box and the run state. The click appends the line it reads to the box. A routine
 * line runs and the line after it is shown in its place. Running out of script, or clicking past
 * the exam's last line, leaves the box alone and shows a message.
 */
#include "cycle/next_question.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"
#include "form/error_trap.h"

namespace answerbook {
namespace {

using testing::FakeRun;

// Marker placed in front of each line copied into cumulativeText.
const std::string kTag = " <-<-<-<-  Q/A:   ";

// ABC was already in the box, so the read line joins it with no separator; workText holds the
// joined text and nextText is emptied.
TEST(NextQuestion, AppendsTheLineToTheQuestionBoxWithNothingBetween) {
  FakeRun run;
  run.loadExam();
  run.script({"DEF"});
  run.world.question.value = "ABC";
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.question.value, "ABCDEF");
  EXPECT_EQ(run.state().workText, "ABCDEF");
  EXPECT_EQ(run.state().nextText, "");
}

TEST(NextQuestion, WalksTheExamLineByLine) {
  FakeRun run;
  run.loadExam();
  // The loaded exam's first two shown lines sit in slots 3 and 5.
  const std::string first = run.state().scriptLines.at(3);
  const std::string second = run.state().scriptLines.at(5);
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.question.value, first) << "the title line is where the reader starts from";
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.question.value, first + second);
  EXPECT_EQ(run.state().scriptIndex, 5);
  EXPECT_EQ(run.world.answer.value, run.state().answerPrompt) << "the first line awaited a response";
}

// Routine names match whatever their case, blanks and hyphens. A routine line right after another
// one, or one naming nothing, is shown rather than run. exitprog and an unknown name end the run
// with nothing shown.
TEST(NextQuestion, ARoutineLineRunsAndTheFollowingLineIsShownInItsPlace) {
  struct Case {
    std::vector<std::string> script;
    std::string shown;
    bool ends;
  };
  const Case cases[] = {
      {{"`routine graph1", "after"}, "after", false},
      {{"`ROUTINE Graph2", "after"}, "after", false},
      {{"`routine gr-aph 1", "after"}, "after", false},
      {{"`routine graph1", "`routine graph2", "third"}, "`routine graph2", false},  // the second is shown
      {{"`routine", "next"}, "`routine", false},                                     // names nothing: shown
      {{"`routine exitprog", "never"}, "", true},
      {{"`routine raph1", "never"}, "", true},
  };
  for (const Case& c : cases) {
    FakeRun run;
    run.loadExam();
    run.script({});
    // script({}) empties the script, so the case lines are placed from slot 1 on.
    for (std::size_t i = 0; i < c.script.size(); ++i) run.state().scriptLines.set(1 + static_cast<long long>(i), c.script[i]);
    run.click(Event::NextQuestionClick);
    EXPECT_EQ(run.ended(), c.ends) << c.script[0];
    EXPECT_EQ(run.world.question.value, c.shown) << c.script[0];
    if (!c.ends) {
      EXPECT_NE(run.state().cumulativeText.find(kTag + c.script[0]), std::string::npos);
    }
  }
}

TEST(NextQuestion, TwoRoutineLinesInARowShowTheSecondAwaitingNoResponse) {
  FakeRun run;
  run.loadExam();
  run.script({"`routine graph1", "`routine graph2", "third"});
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.state().awaitingResponse, false);
  EXPECT_EQ(run.state().currentLine, "`routine graph2");
}

// After the routine runs no line follows, so each click keeps the box text and adds the invalid
// assignment message without ending the run.
TEST(NextQuestion, OutOfScriptTheQuestionBoxKeepsItsText) {
  FakeRun run;
  run.loadExam();
  run.script({"`routine graph1"});
  run.world.question.value = "kept";
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.question.value, "kept");
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.question.value, "kept");
  EXPECT_EQ(run.world.dialogs.messages, std::vector<std::string>(2, std::string(kInvalidAssignmentMessage)));
  EXPECT_FALSE(run.ended());
}

TEST(NextQuestion, AfterTheExamsLastLineEveryClickSaysTheScriptIsOver) {
  FakeRun run;
  run.loadExam();
  // Seven clicks reach the exam's last line with no message; each click after that adds one
  // message and leaves the index at 5002.
  for (int i = 0; i < 7; ++i) run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.state().currentLine, "This completes part 3 of your test.");
  EXPECT_TRUE(run.world.dialogs.messages.empty());
  const std::string shown = run.world.question.value;
  run.click(Event::NextQuestionClick);
  run.click(Event::NextQuestionClick);
  EXPECT_EQ(run.world.dialogs.messages.size(), 2u);
  EXPECT_EQ(run.world.question.value, shown);
  EXPECT_EQ(run.state().scriptIndex, 5002);
}

}  // namespace
}  // namespace answerbook
