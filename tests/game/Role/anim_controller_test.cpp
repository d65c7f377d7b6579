/*
 * A character's animation states are driven frame by frame, and the order in which they become
 * current is compared with the expected chains. The controller picks the states by chapter, and
 * the skeleton plays the animation each state names. One-shot states hand over to their next state
 * when their animation's length has passed, while looping states stay. Durations come from the
 * skeleton data, so most waits follow the art instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Role/AnimController.h"
#include "Role/RoleArt.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/skeleton/skeleton_graphic.h"

using Framework::AnimController;
using Framework::RoleAnim;

namespace {

// Make has to run before the helpers, which use the skeleton and controller it sets. A test may
// call it several times: the pointers then refer to the newest role, while `seen` keeps its old
// entries until the test clears it.
struct Machine : ::testing::Test {
  engine::Engine eng;
  engine::SkeletonGraphic* skeleton = nullptr;
  AnimController* controller = nullptr;
  std::vector<std::string> seen;  // state names in the order they became current

  void Make(int chapter) {
    engine::Log::Clear();
    auto* go = engine::GameObject::Create("role" + std::to_string(chapter));
    skeleton = go->AddComponent<engine::SkeletonGraphic>();
    // The skeleton is initialized before the controller gets it, since the controller's states
    // take their lengths from its animations.
    skeleton->Initialize(RoleArt::Character(chapter), "idle", true);
    controller = go->AddComponent<AnimController>();
    controller->Init(chapter, skeleton);
  }
  float Length(const std::string& animation) const {
    auto a = skeleton->skeletonData()->FindAnimation(animation);
    // A missing animation gives -1, so a check for a length above 0 fails instead of dereferencing
    // null.
    return a ? a->duration() : -1;
  }
  // Gives an empty string when no state is current, as for a chapter without a table, so Run works
  // there too.
  std::string Current() const {
    return controller->CurrentRigAnimState() ? controller->CurrentRigAnimState()->Name() : "";
  }
  std::string Playing() const { return skeleton->state()->GetCurrent(0)->name(); }
  // Steps `seconds` in 1/60 s frames, noting every state change.
  void Run(float seconds) {
    // Rounds to whole frames: 0.5 s is 30 frames. Without the added half, a product just under a
    // whole number would lose a frame.
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
      eng.StepFrames(1, 1.0 / 60.0);
      // Looks once per frame, after the step, so the first frame records the state current by
      // then. Returning to an earlier state adds a new entry.
      if (seen.empty() || seen.back() != Current()) seen.push_back(Current());
    }
  }
};

}  // namespace

TEST_F(Machine, EveryStateOfEveryChapterPlaysAnAnimationTheCharacterHas) {
  for (int chapter : {101, 102, 103}) {
    Make(chapter);
    for (int i = 0; i < Framework::kRoleAnimCount; ++i) {
      auto* state = controller->machine()->FindState(static_cast<RoleAnim>(i));
      // Chapters have different sets of states, so a missing one is no failure here; the next test
      // checks which ones exist.
      if (!state) continue;
      EXPECT_GT(Length(state->PlayedAnimation()), 0) << chapter << " " << state->Name();
      // Only one-shots are compared, because their length decides when the next state comes.
      if (!state->Loop()) {
        EXPECT_FLOAT_EQ(state->Length(), Length(state->PlayedAnimation())) << chapter << " " << state->Name();
      }
    }
    EXPECT_EQ(Current(), "idle") << "idle is first and current without being entered";
  }
}

// Checks both sides of each chapter's set, since a state taken from another chapter's column would
// pass a check for presence alone.
TEST_F(Machine, TheStatesOfEachChapterAreTheTablesColumn) {
  struct Case {
    int chapter;
    std::vector<std::string> present, absent;
  };
  for (const Case& c :
       {Case{101, {"angry", "happy", "lookHand", "walk"}, {"walk2", "drink_loop", "think", "good"}},
        Case{102, {"drink_loop", "happy_start_tonoloop", "dring_end", "weak"}, {"happy", "lookHand", "walk2"}},
        Case{103, {"walk2", "good", "openArms", "palmUp", "happy"}, {"angry", "drink_start", "surprise"}}}) {
    Make(c.chapter);
    for (const auto& n : c.present) EXPECT_TRUE(controller->machine()->HasState(n)) << c.chapter << " " << n;
    for (const auto& n : c.absent) EXPECT_FALSE(controller->machine()->HasState(n)) << c.chapter << " " << n;
  }
  Make(103);
  controller->ChangeState(RoleAnim::walk2);
  EXPECT_EQ(Playing(), "walk") << "walk2 plays the walk";
  Make(101);
  // Chapter 101 has no walk2, so the request is logged and the running idle stays.
  controller->ChangeState("walk2");
  EXPECT_TRUE(engine::Log::Contains("状态ID:walk2不存在！"));
  EXPECT_EQ(Current(), "idle");
}

TEST_F(Machine, HappyThroughSafeModeRunsItsChainForTheAnimationsLengths) {
  Make(102);
  // Chapter 102 has no state named happy. Safe mode falls back to the start of the happy chain,
  // and the state's name differs from the animation it plays.
  controller->ChangeStateSafeMode("happy", true);
  EXPECT_EQ(Current(), "happy_start_tonoloop");
  EXPECT_EQ(Playing(), "happy_start");
  float total = Length("happy_start") + Length("happy_loop") + Length("happy_end");
  // The extra 0.2 s leaves room for changes that fall on whole frames, a sixtieth of a second
  // apart.
  Run(total + 0.2f);
  EXPECT_EQ(seen, (std::vector<std::string>{"happy_start_tonoloop", "happy_loop_noloop", "happy_end", "idle"}));
  // Each one-shot lasts its animation: just before the end of happy_start the chain has not moved on.
  Make(102);
  // Removes the first run's entries, which Make leaves in place.
  seen.clear();
  controller->ChangeStateSafeMode("happy", true);
  Run(Length("happy_start") - 0.05f);
  EXPECT_EQ(Current(), "happy_start_tonoloop");
  // Moves from 0.05 s before the end of happy_start to about 0.05 s after it, so the change must
  // fall within these six frames.
  Run(0.1f);
  EXPECT_EQ(Current(), "happy_loop_noloop");
  EXPECT_EQ(Playing(), "happy_loop");
}

TEST_F(Machine, ChainsEndWhereTheTableSays) {
  struct Case {
    int chapter;
    std::string start;
    std::string end;  // the state the chain rests in
  };
  // Two starts in chapter 102 differ only in the suffix but end apart: drink_start comes to rest
  // in the happy loop, drink_start_tonoloop goes back to idle.
  for (const Case& c : {Case{102, "drink_start", "happy_loop"}, Case{102, "drink_start_tonoloop", "idle"},
                        Case{101, "happy_start", "happy_loop"}, Case{103, "openArms", "idle"},
                        Case{101, "angry", "idle"}, Case{102, "think", "idle"}}) {
    Make(c.chapter);
    controller->ChangeState(c.start);
    // Six seconds are 360 frames, enough for each listed chain to reach its last state.
    Run(6);
    EXPECT_EQ(Current(), c.end) << c.chapter << " " << c.start;
  }
  Make(102);
  seen.clear();
  controller->ChangeState("drink_start_tonoloop");
  Run(6);
  EXPECT_EQ(seen, (std::vector<std::string>{"drink_start_tonoloop", "drink_loop_noloop", "dring_end", "idle"}));
}

TEST_F(Machine, RequestingTheRunningStateKeepsItAndAttachesTheCompletion) {
  Make(101);
  controller->ChangeState(RoleAnim::walk);
  Run(0.5f);
  float before = skeleton->state()->GetCurrent(0)->trackTime();
  int done = 0;
  // Asking for the running state again only stores the callback. No frame is stepped before the
  // comparison, so the track time must be exactly the same.
  controller->ChangeState(RoleAnim::walk, [&] { ++done; });
  EXPECT_FLOAT_EQ(skeleton->state()->GetCurrent(0)->trackTime(), before) << "not restarted";
  EXPECT_TRUE(static_cast<bool>(controller->CurrentRigAnimState()->Complete()));
  Run(5);
  EXPECT_EQ(done, 0) << "a loop never times out";
  EXPECT_EQ(Current(), "walk");
  // A running one-shot is not restarted either.
  controller->ChangeState("sad");
  Run(0.5f);
  controller->ChangeState("sad");
  // A restart would have put the timer back to 0. The tolerance of 0.02 s is slightly more than
  // one frame.
  EXPECT_NEAR(controller->CurrentRigAnimState()->Timer(), 0.5f, 0.02f);
}

TEST_F(Machine, ACompletionThatChangesTheStateIsFollowedByTheOldStatesNext) {
  Make(101);
  std::vector<std::string> order;
  // The callback runs while speak is ending. Its change to walk takes effect at once, as the
  // recorded name shows, but speak's own next state is applied afterwards and replaces it. A
  // completion therefore cannot choose the state that follows in this way.
  controller->ChangeState("speak", [&] {
    order.push_back("complete");
    controller->ChangeState(RoleAnim::walk);
    order.push_back(Current());
  });
  Run(Length("speak") + 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"complete", "walk"}));
  EXPECT_EQ(Current(), "idle") << "then the next state of speak";
}

TEST_F(Machine, PauseStopsTimersAndTheSkeletonAndUnknownNamesChangeNothing) {
  Make(103);
  controller->ChangeState("good");
  Run(0.3f);
  controller->Pause();
  EXPECT_EQ(skeleton->timeScale, 0);
  Run(5);
  EXPECT_EQ(Current(), "good");
  // The timer still shows the 0.3 s from before the pause, although five more seconds of frames
  // have run.
  EXPECT_NEAR(controller->CurrentRigAnimState()->Timer(), 0.3f, 0.02f);
  controller->Resume();
  EXPECT_EQ(skeleton->timeScale, 1);
  // 0.3 s had already passed, so running the full length again goes safely past the end.
  Run(Length("good"));
  EXPECT_EQ(Current(), "idle");
  engine::Log::Clear();
  // Unlike ChangeState, safe mode stays silent for an unknown name, so a caller gets no sign that
  // nothing happened.
  controller->ChangeStateSafeMode("dance", true);
  EXPECT_EQ(Current(), "idle");
  EXPECT_FALSE(engine::Log::Contains("dance")) << "safe mode logs nothing for a name without fallback";
  // A chapter without a table has no states: changes are logged and ignored.
  Make(104);
  controller->ChangeState(RoleAnim::idle);
  EXPECT_TRUE(engine::Log::Contains("状态ID:idle不存在！"));
  Run(1);
  // Without a table even idle is missing, so the current state stays null through the frames and
  // callers must check for it.
  EXPECT_EQ(controller->CurrentRigAnimState(), nullptr);
}
