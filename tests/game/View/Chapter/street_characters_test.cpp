/*
 * Plays animations on a character rig loaded from a JSON file and checks which one is current
 * after a measured number of 60 Hz frames. AnimTest starts, chains and clears the animations on
 * track 0, and the tests look mainly at the rig's own state for the result. Leaving an animation
 * can also restore slot attachments, which depends on the room's clothing choice and on stored
 * flags.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Extend/RigExtensions.h"
#include "View/Chapter/AnimTest.h"
#include "View/Chapter/StreetTools.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "support/temp_data_dir.h"

using namespace engine;

namespace {

struct StreetRole : ::testing::Test {
  Engine eng;
  TempDataDir data;
  SkeletonGraphic* rig = nullptr;
  AnimTest* anim = nullptr;
  void SetUp() override {
    // Three steps up from this source file reach the game folder, which holds Extend.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Extend" /
                     "role103.json");
    std::stringstream s;
    s << in.rdbuf();
    std::string err;
    auto d = SkeletonData::FromJson(s.str(), &err);
    // A fatal failure here also keeps the test body from running, so no test touches a null rig.
    ASSERT_TRUE(d) << err;
    rig = GameObject::Create("role103(Clone)")->AddComponent<SkeletonGraphic>();
    rig->Initialize(d, "idle", true);
    anim = rig->gameObject()->AddComponent<AnimTest>();
    anim->Init(103, rig, "");
  }
  std::string Current() const { return rig->state()->GetCurrent(0)->name(); }
  std::string Shown(const char* slot) const {
    auto& a = rig->skeleton()->FindSlot(slot)->attachment();
    return a ? a->name() : "";
  }
  // The cast cuts off the fraction, so 0.5 is added to round: 0.65 s gives 39 frames.
  void Seconds(float s) { eng.StepFrames(static_cast<int>(s * 60 + 0.5f), 1.0 / 60.0); }
};

TEST_F(StreetRole, TheLoopingAnimationAlreadyPlayingIsNotRestarted) {
  auto entry = rig->state()->GetCurrent(0);
  EXPECT_FLOAT_EQ(anim->PlayAnimation("idle", true), 0);
  // The same entry object means the track was left alone; a restart would have put a new one
  // there.
  EXPECT_EQ(rig->state()->GetCurrent(0), entry);
  EXPECT_FLOAT_EQ(anim->PlayAnimation("walk", false), 0.6f);
  EXPECT_EQ(Current(), "walk");
}

TEST_F(StreetRole, HappyWithoutAChainPlaysOnceAndRestsOnIdle) {
  anim->AnyStateTo("happy", false, "idle");
  EXPECT_EQ(Current(), "happy");
  Seconds(0.3f);
  EXPECT_EQ(Current(), "happy");
  Seconds(0.2f);
  EXPECT_EQ(Current(), "idle");
  EXPECT_TRUE(rig->state()->GetCurrent(0)->loop);
}

TEST_F(StreetRole, AFourPartChainPlaysEachPartForItsOwnLength) {
  std::vector<std::string> seen;
  anim->PlayAnimationsComplete("walk", "happy", "openArms", "idle", [&seen] { seen.push_back("rest"); });
  EXPECT_EQ(Current(), "walk");
  Seconds(0.65f);
  EXPECT_EQ(Current(), "happy");
  EXPECT_FALSE(rig->state()->GetCurrent(0)->loop);  // the middle plays once
  Seconds(0.4f);
  EXPECT_EQ(Current(), "openArms");
  Seconds(0.5f);
  EXPECT_EQ(Current(), "idle");
  // One entry: the callback ran once over the whole chain, not after each part.
  EXPECT_EQ(seen, (std::vector<std::string>{"rest"}));
}

TEST_F(StreetRole, LeavingOpenArmsPutsTheHeldClothingBack) {
  RoomManager::Init();
  RoomManager::inst->SetChapter(103);
  RoomManager::inst->SwitchCloth(103003, 1);
  anim->PlayAnimation("openArms", false);
  anim->PlayAnimation("idle", true);
  EXPECT_EQ(Shown("daoju"), "daoju_3");
  EXPECT_EQ(Shown("xiuzi_L1"), "");
  EXPECT_EQ(Shown("shoulian_L1"), "");  // no choice and no body flag
  // The key joins the object's name and the slot's name, so renaming the rig object in SetUp would
  // break this.
  PlayerPrefs::SetBool("role103(Clone)_role_body_shoulian_L1", true);
  anim->PlayAnimation("openArms", false);
  anim->PlayAnimation("idle", true);
  EXPECT_EQ(Shown("shoulian_L1"), "shoulian_L1");
}

TEST_F(StreetRole, ClearingStopsTheStepsAndReturnsToIdleAfterTheCurrentAnimation) {
  anim->AnyStateTo("walk", false, "happy");
  anim->ClearAllComplete();
  Seconds(0.7f);
  EXPECT_EQ(Current(), "idle");  // "happy" never came
}

TEST_F(StreetRole, TheRigToolAppliesTheEnabledAttachmentsOnS) {
  auto* tool = rig->gameObject()->AddComponent<RigTestScript>();
  tool->skeletonAnimation = rig;
  tool->skinName = rig->skeletonData()->skins.front()->name();
  // The skin name is set before this frame, by the end of which the tool has filled its attachment
  // list.
  eng.StepFrames(1, 1.0 / 60.0);
  ASSERT_FALSE(tool->attachList.empty());
  RigTestScript::AttachState& first = tool->attachList.front();
  // Emptying the slot first means that the attachment seen at the end came from the tool.
  RigExtensions::SetSlotAttachMent(rig, first.slotName, "");
  first.enable = true;
  Input::InjectKeyDown(KeyCode::S);
  eng.StepFrames(1, 1.0 / 60.0);
  EXPECT_EQ(Shown(first.slotName.c_str()), first.name);
}

}  // namespace
