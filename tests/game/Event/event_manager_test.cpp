/*
 * Checks the event bus: listeners are stored per event id together with an owner, and Dispatch
 * walks a list from the newest entry to the oldest. An entry whose owner is gone is dropped during
 * that walk, so removal happens only when its own id is dispatched. The listeners made by Rec
 * append a tag to calls, which turns the order of calls into a list that can be compared. The
 * later tests change the list while a dispatch is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

using engine::GameObject;

namespace {

struct Bus : ::testing::Test {
  engine::Engine eng;
  std::vector<std::string> calls;
  EventManager::Listener Rec(std::string tag) {
    // The tag is copied, but calls is reached through this, so such a listener must not run after
    // the fixture is gone.
    return [this, tag](ArgPtr) { calls.push_back(tag); };
  }
};

}  // namespace

TEST_F(Bus, CallsMostRecentFirstAndRepeatsDuplicates) {
  auto* owner = GameObject::Create("owner");
  EventManager::AddListener("e", Rec("A"), owner);
  EventManager::AddListener("e", Rec("B"), owner);
  // A component of the owner is accepted as well as the object itself. The same tag is then added
  // again, and both entries run.
  EventManager::AddListener("e", Rec("C"), owner->transform());
  EventManager::AddListener("e", Rec("C"), owner);
  EventManager::Dispatch("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "C", "B", "A"}));
  EventManager::Dispatch("never-registered");
  // Dispatching an unknown id does not create a list for it.
  EXPECT_EQ(EventManager::Listeners("never-registered"), nullptr);
}

TEST_F(Bus, ArgumentReachesListener) {
  int got = 0;
  EventManager::AddListener(
      "n", [&](ArgPtr a) { got = ArgAs<IntArg>(a) ? ArgAs<IntArg>(a)->value : -1; }, GameObject::Create("o"));
  EventManager::Dispatch("n", std::make_shared<IntArg>(42));
  EXPECT_EQ(got, 42);
  EventManager::Dispatch("n", std::make_shared<StringArg>("x"));
  EXPECT_EQ(got, -1);
}

TEST_F(Bus, DestroyedOwnerIsDroppedOnlyByItsOwnId) {
  auto* gone = GameObject::Create("gone");
  auto* kept = GameObject::Create("kept");
  EventManager::AddListener("a", Rec("gone-a"), gone);
  EventManager::AddListener("a", Rec("kept-a"), kept);
  EventManager::AddListener("b", Rec("gone-b"), gone);
  engine::DestroyImmediate(gone);
  EventManager::Dispatch("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"kept-a"}));
  // The walk over "a" removed the dead entry there.
  EXPECT_EQ(EventManager::Listeners("a")->size(), 1u);
  EXPECT_EQ(EventManager::Listeners("b")->size(), 1u);  // still there until "b" is dispatched
  EventManager::Dispatch("b");
  EXPECT_TRUE(EventManager::Listeners("b")->empty());  // the list stays, empty
}

TEST_F(Bus, ClearingTheRegistrationOwnerUnsubscribes) {
  auto reg = EventManager::AddListener("e", Rec("x"), GameObject::Create("o"));
  EventManager::Dispatch("e");
  // The returned registration is the live entry, so emptying its owner has the same effect as
  // destroying the owner.
  reg->obj = nullptr;
  EventManager::Dispatch("e");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Bus, ListenerAddedDuringDispatchRunsFromTheNextDispatch) {
  auto* owner = GameObject::Create("o");
  bool added = false;
  EventManager::AddListener(
      "e",
      [&](ArgPtr) {
        calls.push_back("first");
        if (!added) {
          added = true;
          EventManager::AddListener("e", Rec("late"), owner);
        }
      },
      owner);
  EventManager::Dispatch("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  EventManager::Dispatch("e");
  // The late entry is the newest, so it now runs before the one that added it.
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "first"}));
}

// A listener that destroys earlier owners and dispatches its own id again: the nested dispatch
// shrinks the list under the outer walk, which must go on below the entry it called.
TEST_F(Bus, NestedDispatchThatRemovesEntriesNeverReadsPastTheEnd) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  auto* d = GameObject::Create("d");
  EventManager::AddListener("e", Rec("A"), a);
  EventManager::AddListener("e", Rec("B"), b);
  EventManager::AddListener("e", Rec("D"), d);
  // Only the outermost call of C destroys and dispatches; the nested one returns early, which ends
  // the recursion.
  int depth = 0;
  EventManager::AddListener(
      "e",
      [&](ArgPtr) {
        calls.push_back("C");
        if (depth++ > 0) return;
        engine::DestroyImmediate(a);
        engine::DestroyImmediate(b);
        EventManager::Dispatch("e");
      },
      c);
  // A, B, D, C sit at positions 0 to 3. The nested dispatch leaves D and C at 0 and 1, so an outer
  // walk that merely stepped from 3 to 2 would be outside the list.
  EventManager::Dispatch("e");
  // outer C, inner C and D (A and B dropped), then the outer walk resumes below C: D.
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "C", "D", "D"}));
  EXPECT_EQ(EventManager::Listeners("e")->size(), 2u);
}

TEST_F(Bus, NameFormCreatesItsOwnHolderObject) {
  EventManager::AddListener("e", Rec("x"), "Music");
  // A text owner becomes an object named EventListener_ plus that text, and destroying this object
  // ends the subscription.
  auto* holder = GameObject::Find("EventListener_Music");
  ASSERT_NE(holder, nullptr);
  EventManager::Dispatch("e");
  engine::DestroyImmediate(holder);
  EventManager::Dispatch("e");
  EXPECT_EQ(calls.size(), 1u);
}
