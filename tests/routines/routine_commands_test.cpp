/*
 * Checks how routine lines in the script are recognised, named and run. runRoutine returns for a
 * graph name and throws ProgramEnd for every other name, and the tests tell the two apart with try
 * and catch. The NextPicture tests give the script three lines after position 10, click once, and
 * read where scriptIndex was left.
 */
#include "routines/routine_commands.h"

#include <gtest/gtest.h>

#include "support/run_builder.h"
#include "platform/program_end.h"

namespace answerbook {
namespace {

using testing::FakeRun;

TEST(RunRoutine, GraphNamesReturnAndEveryOtherNameEndsTheProgram) {
  // Only graph1 to graph3 return, in any letter case, and the name must match exactly: "graph1 "
  // with a trailing blank and "raph1" both end the program.
  const std::pair<std::string, bool> cases[] = {
      {"graph1", false}, {"GRAPH2", false}, {"Graph3", false}, {"exitprog", true}, {"EXITPROG", true},
      {"graph4", true},  {"", true},        {"raph1", true},   {"graph1 ", true},
  };
  for (const auto& [name, ends] : cases) {
    // Every case gets its own run, because a case that ends the program leaves that run ended.
    FakeRun run;
    run.loadExam();
    try {
      runRoutine(name);
      EXPECT_FALSE(ends) << name;
    } catch (const ProgramEnd&) {
      EXPECT_TRUE(ends) << name;
    }
  }
}

// The first nine characters are skipped: the backtick, "routine" and the character after it. So
// "`routinegraph1" loses its "g" and gives "raph1". isRoutineLine needs "`routine", in any case,
// to start the line at its first character.
TEST(RoutineName, SkipsTheNinthCharacterAndDropsBlanksAndHyphens) {
  const std::pair<std::string, std::string> cases[] = {
      {"`routine graph1", "graph1"},
      {"`ROUTINE exit-prog", "exitprog"},
      {"`routine gr-aph 1", "graph1"},
      {"`routinegraph1", "raph1"},
      {"`routine", ""},
      {"`routine ", ""},
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(routineName(line), name) << line;
  EXPECT_TRUE(isRoutineLine("`Routine x"));
  EXPECT_TRUE(isRoutineLine("`routine"));
  EXPECT_FALSE(isRoutineLine("`routin"));
  EXPECT_FALSE(isRoutineLine(" `routine x"));
}

// "next picture" with the position s = 10: which lines it runs and where it
// leaves the position.
TEST(NextPicture, RunsTheRoutineLinesAfterThePositionAndMovesOverThem) {
  const std::string graph = "`routine graph1";
  const std::string plain = "a line";
  struct Case {
    std::string line11, line12, line13;
    long long after;
  };
  // The cases fit two checks. Line s+1 is run if it is a routine line, and s moves to it. Then the
  // line two past wherever s now stands is run if it is one. So {graph, plain, graph} ends at 13
  // and {plain, plain, graph} stays at 10.
  const Case cases[] = {
      {plain, plain, plain, 10},  // nothing to run
      {graph, plain, plain, 11},  // line 12 is not looked at after line 11 ran
      {graph, graph, plain, 11},
      {graph, plain, graph, 13},
      {plain, graph, plain, 12},
      {plain, plain, graph, 10},
  };
  for (const Case& c : cases) {
    FakeRun run;
    run.loadExam();
    run.script({}, 10);
    run.state().scriptLines.set(11, c.line11);
    run.state().scriptLines.set(12, c.line12);
    run.state().scriptLines.set(13, c.line13);
    run.click(Event::NextPictureClick);
    EXPECT_EQ(run.state().scriptIndex, c.after) << c.line11 << " / " << c.line12 << " / " << c.line13;
    EXPECT_FALSE(run.ended());
  }
}

// "exit-prog" is reduced to "exitprog" by dropping the hyphen, so the click ends the program and
// shows no message.
TEST(NextPicture, ARoutineThatEndsTheProgramEndsIt) {
  FakeRun run;
  run.loadExam();
  run.script({"`ROUTINE exit-prog"});
  run.click(Event::NextPictureClick);
  EXPECT_TRUE(run.ended());
  EXPECT_TRUE(run.world.dialogs.messages.empty());
}

TEST(NextPicture, PastTheEndOfTheScriptDoesNothing) {
  // Script lines stop at index 5000. From 4999, the second check would reach 5001, and the test
  // makes sure that raises no error box and moves nothing.
  for (long long index : {4999LL, 5000LL, 5001LL, 5007LL}) {
    FakeRun run;
    run.loadExam();
    run.script({}, index);
    run.click(Event::NextPictureClick);
    EXPECT_EQ(run.state().scriptIndex, index);
    EXPECT_FALSE(run.ended()) << index;
    EXPECT_TRUE(run.world.dialogs.errorBoxes.empty());
  }
}

}  // namespace
}  // namespace answerbook
