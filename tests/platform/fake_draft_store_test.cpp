#include "support/fake_draft_store.h"

#include <gtest/gtest.h>

#include "support/draft_store_contract.h"

namespace answerbook::testing {
namespace {

TEST(FakeDraftStore, KeepsTheContractOfEveryDraftStore) {
  expectDraftStoreContract([] { return std::make_unique<FakeDraftStore>(); });
}

TEST(FakeDraftStore, HeldWorkWaitsAndOnlyTheLatestOfAStudentIsDone) {
  FakeDraftStore store;
  store.holding = true;
  store.keep("Ada", "one");
  store.keep("Bob", "Bob's");
  store.keep("Ada", "two");
  EXPECT_TRUE(store.busy());
  EXPECT_EQ(store.load("Ada"), std::nullopt);
  store.runHeld();
  EXPECT_FALSE(store.busy());
  EXPECT_EQ(store.load("Ada"), "two");
  EXPECT_EQ(store.load("Bob"), "Bob's");
  EXPECT_EQ(store.history, (std::vector<DraftOp>{DraftOp::Load, DraftOp::WriteAside, DraftOp::SyncAside,
                                                  DraftOp::Replace, DraftOp::SyncFolder, DraftOp::WriteAside,
                                                  DraftOp::SyncAside, DraftOp::Replace, DraftOp::SyncFolder,
                                                  DraftOp::Load, DraftOp::Load}));
}

// A power cut before each step of a replacement and of a removal leaves the
// old draft, or, once the move or removal was made, either the old or the
// new state; never anything else.
TEST(FakeDraftStore, APowerCutLeavesTheOldOrTheNewDraft) {
  const struct {
    std::size_t cutBefore;
    std::string ifMovesLost, ifMovesKept;  // "" for none
  } replaceCases[] = {
      {0, "old", "old"},  // before writing aside
      {1, "old", "old"},  // before syncing it
      {2, "old", "old"},  // before moving it over the old one
      {3, "old", "new"},  // moved, the folder not synced
      {4, "new", "new"},  // after all of it
  };
  for (const auto& c : replaceCases) {
    FakeDraftStore store;
    store.startFrom({{"Ada", "old"}});
    store.powerCutBefore = c.cutBefore;
    store.keep("Ada", "new");
    const DraftDisk disk = store.atPowerCut.value_or(store.disk());
    EXPECT_EQ(draftsAfterPowerCut(disk, false)["Ada"], c.ifMovesLost) << c.cutBefore;
    EXPECT_EQ(draftsAfterPowerCut(disk, true)["Ada"], c.ifMovesKept) << c.cutBefore;
  }
  const struct {
    std::size_t cutBefore;
    bool ifMovesLost, ifMovesKept;  // whether the draft is there
  } removeCases[] = {{0, true, true}, {1, true, false}, {2, false, false}};
  for (const auto& c : removeCases) {
    FakeDraftStore store;
    store.startFrom({{"Ada", "old"}});
    store.powerCutBefore = c.cutBefore;
    store.discard("Ada");
    const DraftDisk disk = store.atPowerCut.value_or(store.disk());
    EXPECT_EQ(draftsAfterPowerCut(disk, false).count("Ada"), c.ifMovesLost ? 1u : 0u) << c.cutBefore;
    EXPECT_EQ(draftsAfterPowerCut(disk, true).count("Ada"), c.ifMovesKept ? 1u : 0u) << c.cutBefore;
  }
}

TEST(FakeDraftStore, AFailedStepLeavesTheOldDraftAndIsToldOnce) {
  FakeDraftStore store;
  store.startFrom({{"Ada", "old"}});
  store.inject({DraftOp::SyncAside, 61});
  store.keep("Ada", "new");
  EXPECT_EQ(store.load("Ada"), "old");
  const std::optional<RunError> failure = store.takeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), 61);
  EXPECT_EQ(store.takeFailure(), std::nullopt);
  store.keep("Ada", "new");
  EXPECT_EQ(store.load("Ada"), "new");
}

}  // namespace
}  // namespace answerbook::testing
