#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/run_builder.h"

namespace answerbook::proof {
namespace {

using testing::DraftDisk;
using testing::FakeRun;

const std::string kStudent = "First_Middle_Last";

// The student types (the window says so) and the draft timer ticks.
void typeAndTick(FakeRun& run, const std::string& text) {
  run.world.answer.value = text;
  run.click(Event::AnswerChange);
  run.world.draftTimer.on = false;
  run.click(Event::DraftTick);
}

// One step of the session, and the answer that is kept once it is over
// (nothing: none).
struct Step {
  const char* what;
  std::optional<std::string> kept;
  std::function<void(FakeRun&)> act;
};

const std::vector<Step>& session() {
  static const std::vector<Step> steps = {
      {"start-up", std::nullopt,
       [](FakeRun& r) {
         r.loadExam();
         r.click(Event::NextQuestionClick);
       }},
      {"first words kept", "first words", [](FakeRun& r) { typeAndTick(r, "first words"); }},
      {"more words kept", "first words and more", [](FakeRun& r) { typeAndTick(r, "first words and more"); }},
      {"Enter Response", std::nullopt, [](FakeRun& r) { r.click(Event::EnterResponseClick); }},
      {"a second answer kept", "a second answer", [](FakeRun& r) { typeAndTick(r, "a second answer"); }},
      {"clear box", std::nullopt, [](FakeRun& r) { r.click(Event::ClearBoxClick); }},
      {"a third answer kept", "a third answer", [](FakeRun& r) { typeAndTick(r, "a third answer"); }},
      {"the box emptied by hand", std::nullopt, [](FakeRun& r) { typeAndTick(r, ""); }},
      {"a fourth answer kept", "a fourth answer", [](FakeRun& r) { typeAndTick(r, "a fourth answer"); }},
      {"Save as Notes", std::nullopt, [](FakeRun& r) { r.click(Event::SaveAsNotesClick); }},
      {"a fifth answer kept", "a fifth answer", [](FakeRun& r) { typeAndTick(r, "a fifth answer"); }},
      {"quit program", std::nullopt, [](FakeRun& r) { r.click(Event::QuitClick); }},
  };
  return steps;
}

// The session is cut short by a power cut before each of its draft
// operations in turn, and once after the last; what the disk keeps of a
// move or a removal whose folder was not synced yet is the old state or the
// new one. The program then starts again on what survived. The answer box
// holds the answer kept before the step in flight or the one it kept, whole,
// never a part of one and never an answer already decided on before the
// step in flight; nothing is refused as unreadable.
TEST(DraftPowerCut, TheDraftIsTheOldOrTheNewAnswerWholeAndNeverOneAlreadyDecidedOn) {
  std::vector<std::size_t> stepEnds;
  {
    FakeRun run;
    for (const Step& step : session()) {
      step.act(run);
      stepEnds.push_back(run.world.drafts.history.size());
    }
    ASSERT_TRUE(run.ended());
    ASSERT_TRUE(run.world.drafts.drafts.empty()) << "quit program leaves no draft";
  }
  const std::size_t totalOps = stepEnds.back();

  int cuts = 0, outcomes = 0, oldOnes = 0, newOnes = 0;
  for (std::size_t cut = 0; cut <= totalOps; ++cut) {
    FakeRun run;
    run.world.drafts.powerCutBefore = cut;
    for (const Step& step : session()) step.act(run);
    ASSERT_EQ(run.world.drafts.history.size(), totalOps) << "the session must do the same every time";
    const DraftDisk disk = run.world.drafts.atPowerCut.value_or(run.world.drafts.disk());
    ++cuts;

    // The step in flight: the first that had not ended when the power went.
    std::size_t inFlight = 0;
    while (inFlight < stepEnds.size() && stepEnds[inFlight] <= cut) ++inFlight;
    const std::optional<std::string> before = inFlight == 0 ? std::nullopt : session()[inFlight - 1].kept;
    const std::optional<std::string> after =
        inFlight < session().size() ? session()[inFlight].kept : session().back().kept;
    const std::string where = "power cut before draft operation " + std::to_string(cut) +
                              (inFlight < session().size() ? std::string(", in ") + session()[inFlight].what : "");

    for (const bool movesKept : {false, true}) {
      ++outcomes;
      FakeRun again;
      again.world.drafts.startFrom(testing::draftsAfterPowerCut(disk, movesKept));
      again.loadExam();
      const std::string box = again.world.answer.value;
      const bool isBefore = box == before.value_or("");
      const bool isAfter = box == after.value_or("");
      EXPECT_TRUE(isBefore || isAfter) << where << ": the box holds \"" << box << "\"";
      oldOnes += isBefore && !isAfter;
      newOnes += isAfter && !isBefore;
      const std::size_t messages = box.empty() ? 0u : 1u;
      EXPECT_EQ(again.world.dialogs.messages.size(), messages) << where << ": only the message of a draft back";
    }
  }
  EXPECT_GT(oldOnes, 0) << "no power cut fell where only the old draft was on the disk";
  EXPECT_GT(newOnes, 0) << "no power cut fell after a new draft was on the disk";
  std::cout << "draft power cuts simulated: " << cuts << ", outcomes checked: " << outcomes
            << "; the old draft back " << oldOnes << ", the new one " << newOnes << "\n";
}

}  // namespace
}  // namespace answerbook::proof
