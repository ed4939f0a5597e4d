/*
 * Defines the behaviour every DraftStore must show, as a list of named checks that each run on a
 * fresh, empty store. expectDraftStoreContract asks the factory for a new store per case and runs
 * that case's check on it. Each case calls keep or discard and then settle before it loads,
 * because a store may do its work later. The cases cover a missing draft, a byte-exact round trip,
 * the last keep winning, discards, a separate draft per student and numbered set-aside names.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draft_store.h"

namespace answerbook::testing {

// What every DraftStore does, the fake of the tests and the program's own
// on each host alike: each case gets a fresh, empty store.
struct DraftStoreCase {
  // The name SCOPED_TRACE attaches to any failure inside the check.
  const char* what;
  std::function<void(DraftStore&)> check;
};

inline const std::vector<DraftStoreCase>& draftStoreContract() {
  // A function-local static, built once on the first call and shared by every later run.
  static const std::vector<DraftStoreCase> cases = {
      {"no draft yet", [](DraftStore& s) { EXPECT_EQ(s.load("Ada"), std::nullopt); }},
      {"a draft kept is loaded byte for byte",
       [](DraftStore& s) {
         std::string bytes;
         // Every byte value from 0 to 255, the NUL byte and bytes above 127 included, so the draft
         // must be kept as raw bytes.
         for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
         s.keep("Ada", bytes);
         // keep may be held or handed to another thread, so load is only reliable after settle.
         s.settle();
         EXPECT_EQ(s.load("Ada"), bytes);
         EXPECT_FALSE(s.busy());
         EXPECT_EQ(s.takeFailure(), std::nullopt);
       }},
      {"the last draft kept is the one loaded",
       [](DraftStore& s) {
         s.keep("Ada", "one");
         // The third draft is shorter than the second, so a store that leaves the tail of a longer
         // draft behind would load more than "three".
         s.keep("Ada", "two, longer");
         s.keep("Ada", "three");
         s.settle();
         EXPECT_EQ(s.load("Ada"), "three");
       }},
      {"a draft discarded is gone, and discarding none is no failure",
       [](DraftStore& s) {
         // Discarding with no draft must leave no failure; the check at the end of this case
         // catches one.
         s.discard("Ada");
         s.keep("Ada", "one");
         s.discard("Ada");
         s.settle();
         EXPECT_EQ(s.load("Ada"), std::nullopt);
         s.keep("Ada", "two");
         s.settle();
         EXPECT_EQ(s.load("Ada"), "two");
         EXPECT_EQ(s.takeFailure(), std::nullopt);
       }},
      {"each student has a draft of their own",
       [](DraftStore& s) {
         s.keep("Ada", "Ada's");
         s.keep("Bob_Smith", "Bob's");
         s.discard("Ada");
         s.settle();
         EXPECT_EQ(s.load("Ada"), std::nullopt);
         EXPECT_EQ(s.load("Bob_Smith"), "Bob's");
         // A student with no draft loads nothing, including a name with a byte above 127.
         EXPECT_EQ(s.load("Ren\xE9"), std::nullopt);
       }},
      {"a draft set aside keeps its bytes under a name of its own, never over another",
       [](DraftStore& s) {
         s.keep("Ada", "first unread");
         s.settle();
         EXPECT_EQ(s.setAside("Ada"), "draft_Ada-unread-1.txt");
         EXPECT_EQ(s.load("Ada"), std::nullopt);
         s.keep("Ada", "second unread");
         s.settle();
         // The number is 2 because the name numbered 1 is already taken.
         EXPECT_EQ(s.setAside("Ada"), "draft_Ada-unread-2.txt");
         s.keep("Ada", "a draft again");
         s.settle();
         // Files set aside do not block a new draft under the student's own name.
         EXPECT_EQ(s.load("Ada"), "a draft again");
       }},
  };
  return cases;
}

// Runs every case of the contract on a fresh store from `make`.
inline void expectDraftStoreContract(const std::function<std::unique_ptr<DraftStore>()>& make) {
  for (const DraftStoreCase& c : draftStoreContract()) {
    SCOPED_TRACE(c.what);
    // A new store for every case, destroyed at the end of the loop pass, so no case sees another's
    // drafts.
    const std::unique_ptr<DraftStore> store = make();
    c.check(*store);
  }
}

}  // namespace answerbook::testing
