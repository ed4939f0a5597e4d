#include "state/run_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <optional>

#include "platform/run_error.h"

namespace answerbook {
namespace {

TEST(ScriptLines, HoldIndicesZeroTo5000AndNothingElse) {
  ScriptLines lines;
  lines.set(5000, "last");
  EXPECT_EQ(lines.at(5000), "last");
  EXPECT_EQ(lines.at(0), "");
  for (long long bad : {-1LL, 5001LL}) {
    try {
      lines.at(bad);
      ADD_FAILURE() << bad;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), err::kSubscriptOutOfRange);
    }
    EXPECT_THROW(lines.set(bad, "x"), RunError);
  }
}

// Fills memory with a pattern no item starts with, so that an item that is
// given no first value shows it.
void poison(void* memory, std::size_t size) {
  static void* (*volatile const fill)(void*, int, std::size_t) = std::memset;
  fill(memory, 0xA5, size);
}

// Every item of a new run starts empty (texts empty, numbers 0, the awaited
// response not yet set, every script line empty), whatever the memory it is
// made in held before.
TEST(RunState, EveryItemStartsEmptyInMemoryThatHeldSomethingElse) {
  alignas(RunState) unsigned char memory[sizeof(RunState)];
  poison(memory, sizeof memory);
  const RunState& s = *new (memory) RunState;

  const std::pair<const char*, const std::string*> texts[] = {
      {"problemOrder", &s.problemOrder},       {"nextText", &s.nextText},
      {"currentLine", &s.currentLine},         {"masterFilePath", &s.masterFilePath},
      {"sendFilePath", &s.sendFilePath},       {"notesFilePath", &s.notesFilePath},
      {"assignmentNumber", &s.assignmentNumber}, {"endMarker", &s.endMarker},
      {"answerPrompt", &s.answerPrompt},       {"questionNumber", &s.questionNumber},
      {"workText", &s.workText},               {"cumulativeText", &s.cumulativeText},
      {"questionTag", &s.questionTag},         {"answerTag", &s.answerTag},
      {"querySuffix", &s.querySuffix},         {"workFolder", &s.workFolder},
      {"studentName", &s.studentName},         {"initials", &s.initials},
  };
  for (const auto& [name, text] : texts) EXPECT_EQ(*text, "") << name;
  EXPECT_EQ(s.presentationMode, 0);
  EXPECT_EQ(s.scriptIndex, 0);
  EXPECT_EQ(s.codeNbr, 0.0);
  EXPECT_EQ(s.awaitingResponse, std::nullopt);
  for (long long i = 0; i <= 5000; ++i) ASSERT_EQ(s.scriptLines.at(i), "") << i;

  s.~RunState();
}

// A line waits for its response only once it was said to; "not yet set"
// reads as false.
TEST(RunState, AwaitsAResponseOnlyWhenSetToTrue) {
  const std::pair<std::optional<bool>, bool> cases[] = {{std::nullopt, false}, {false, false}, {true, true}};
  for (const auto& [value, awaiting] : cases) {
    RunState s;
    s.awaitingResponse = value;
    EXPECT_EQ(s.isAwaitingResponse(), awaiting) << (value ? (*value ? "true" : "false") : "not set");
  }
}

}  // namespace
}  // namespace answerbook
