#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"

using namespace engine;

namespace {

// The guiding hand: an idle default, two gestures reached by trigger, a reset back.
struct AnimatorTest : ::testing::Test {
  Engine eng;
  GameObject* go = GameObject::Create("hand");
  Animator* anim = go->AddComponent<Animator>();
  void SetUp() override {
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("LightSlider", 0.5f);
    anim->AddState("LongSlider", 0.5f);
    anim->AddState("Claim", 0.5f);
    anim->AddTrigger("LightSlider", "LightSlider");
    anim->AddTrigger("LongSlider", "LongSlider");
    anim->AddTrigger("Reset", "Idle");
    anim->AddExitTransition("LongSlider", "Idle");
  }
  AnimatorStateInfo Info() const { return anim->GetCurrentAnimatorStateInfo(0); }
};

TEST_F(AnimatorTest, DefaultStateRunsAndOneShotsPassOne) {
  eng.StepFrames(30);
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(Info().length, 1.f);
  anim->Play("Claim", 0, 0);
  eng.StepFrames(45);  // 0.75 s of a 0.5 s state without an exit
  EXPECT_TRUE(Info().IsName("Claim"));
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4);
  EXPECT_EQ(Info().fullPathHash, Animator::StringToHash("Claim"));
}

TEST_F(AnimatorTest, TriggersSwitchOnceAndExitTransitionsCarryTime) {
  anim->SetTrigger("LightSlider");
  EXPECT_TRUE(anim->GetTrigger("LightSlider"));
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Info().IsName("LightSlider"));
  EXPECT_FALSE(anim->GetTrigger("LightSlider"));  // used up
  eng.StepFrames(60);
  EXPECT_TRUE(Info().IsName("LightSlider"));  // no exit: stays at its end

  anim->SetTrigger("LongSlider");
  eng.StepFrames(36);  // switched in the first frame: 0.6 s into a 0.5 s state with an exit to Idle
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_NEAR(Info().normalizedTime, 0.1f, 1e-3);

  Log::SetEcho(false);
  Log::Clear();
  anim->SetTrigger("Booster");
  EXPECT_TRUE(Log::Contains("Parameter 'Booster' does not exist."));
  EXPECT_FALSE(anim->GetTrigger("Booster"));
  Log::SetEcho(true);
}

TEST_F(AnimatorTest, PlayKeepsOrRestartsAndFindsByHash) {
  eng.StepFrames(30);
  anim->Play("Idle");  // already playing: goes on
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4);
  anim->Play(Info().fullPathHash, 0, 0.f);  // the restart of the current state
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.f);
  anim->Play("LongSlider", -1, 0.5f);
  EXPECT_TRUE(Info().IsName("LongSlider"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);

  Log::SetEcho(false);
  anim->Play("Nothing");
  EXPECT_TRUE(Info().IsName("LongSlider"));
  Log::SetEcho(true);
}

TEST_F(AnimatorTest, SpeedTimeScaleAndReEnable) {
  anim->speed = 2;
  eng.StepFrames(15);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4);
  Time::set_timeScale(0);
  eng.StepFrames(15);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4);
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  eng.StepFrames(15);
  EXPECT_NEAR(Info().normalizedTime, 1.0f, 1e-4);
  Time::set_timeScale(1);

  anim->Play("Claim", 0, 0.5f);
  anim->set_enabled(false);
  eng.StepFrames(10);
  EXPECT_TRUE(Info().IsName("Claim"));  // a disabled animator stands still
  anim->set_enabled(true);
  EXPECT_TRUE(Info().IsName("Idle"));  // and starts over when enabled
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.f);
}

}  // namespace
