// The hard mode: the booster stock, choosing and preparing boosters, the energy drain, misses and
// refills, and the boosters the judgement uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/BoosterConfig.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {

// Chart times are in milliseconds: Steady(6) gives taps at 1000, 1500 and so on up to 3500, and a
// count of zero gives an empty chart.
std::vector<Note> Steady(int count) {
  std::vector<Note> notes;
  for (int i = 0; i < count; ++i) notes.push_back({1000 + 500 * i, "light"});
  return notes;
}

struct Hard : ::testing::Test {
  playtest::PlayScene scene;
  PianoGameView* v = nullptr;
  PianoGameBoosterManager* b = nullptr;
  void SetUp() override {
    v = scene.Open(9901, PianoGameMode::Hard);
    b = &PianoGameBoosterManager::Instance();
  }
  EnergyPanel& Energy() { return *v->EnergyPanel.Get(); }
  // Choosing comes first, then preparing, then handing the result to the energy panel.
  // SelectBooster toggles, so an id listed twice fails at its second turn. A failed ASSERT leaves
  // only this helper, before SetBoosters, and the calling test runs on.
  void Prepare(std::vector<int> ids) {
    for (int id : ids) ASSERT_TRUE(b->SelectBooster(id));
    ASSERT_TRUE(b->PrepareBoosters());
    Energy().SetBoosters();
  }
};

}  // namespace

TEST_F(Hard, AFirstRunStoresOneOfEachBooster) {
  for (const BoosterConfig& row : BoosterConfig::GetAllConfigs()) {
    EXPECT_EQ(b->GetAmount(row.id), 1);
    // The stock is also stored under the booster's id as text, so the manager and the saved value
    // must agree.
    EXPECT_EQ(engine::SecurePrefs::GetInt(std::to_string(row.id)), 1);
  }
  EXPECT_EQ(b->GetAmount(999), 0);
  EXPECT_TRUE(v->EnergyPanel->gameObject()->activeSelf());
  EXPECT_FALSE(v->lifeItems[0]->gameObject()->activeSelf());
  EXPECT_TRUE(v->itemGroups->activeSelf());
}

TEST_F(Hard, ChoosingTogglesAndAnEmptyStockOpensThePurchase) {
  EXPECT_TRUE(b->SelectBooster(103));
  EXPECT_TRUE(b->SelectBooster(101));
  // The choice is kept in id order, not in the order of choosing: 103 was picked before 101.
  EXPECT_EQ(b->SelectInGame, (std::vector<int>{101, 103}));
  EXPECT_FALSE(b->SelectBooster(103));
  EXPECT_EQ(b->SelectInGame, (std::vector<int>{101}));
  // The first run stored one of 102, so this empties it. The refusal below then comes from the
  // empty stock and not from a toggle, and clickedId keeps the id asked for.
  ASSERT_TRUE(b->SubAmount(102, 1));
  EXPECT_FALSE(b->SubAmount(102, 1));  // more than the stock
  EXPECT_FALSE(b->SelectBooster(102));
  EXPECT_EQ(b->SelectInGame, (std::vector<int>{101}));
  EXPECT_EQ(b->clickedId, 102);
  b->AddAmount(102, 3);
  EXPECT_EQ(b->GetAmount(102), 3);
  EXPECT_EQ(engine::SecurePrefs::GetInt("102"), 3);
}

TEST_F(Hard, TheBarDrainsToAFifthOverTheSongAndAMissCostsThreeSeconds) {
  scene.Load({{8000, "light"}, {8500, "light"}}, 10);
  Prepare({});
  scene.Start();
  EXPECT_FLOAT_EQ(Energy().Energy(), 1);
  scene.Seconds(5);
  // The drain takes 0.8 of the bar over the song, here 0.08 a second: 5 s leave 0.6, and a miss
  // takes 3 * 0.08 = 0.24 more, leaving about 0.36.
  EXPECT_NEAR(Energy().Energy(), 1 - 0.8f * 5 / 10, 0.01f);
  float before = Energy().Energy();
  Energy().Miss();
  EXPECT_NEAR(Energy().Energy(), before - 3 * 0.8f / 10, 1e-4f);
  v->Pause(true);
  float paused = Energy().Energy();
  scene.Seconds(1);
  EXPECT_FLOAT_EQ(Energy().Energy(), paused);
}

TEST_F(Hard, AnEmptyBarLosesTheSong) {
  scene.Load(Steady(30), 20);
  Prepare({});
  scene.Start();
  scene.Seconds(1);
  // A 20 s song drains 0.04 a second, so 0.02 is gone in about half of the second stepped below.
  Energy().SetEnergy(0.02f);
  Energy().StartGame();
  scene.Seconds(1);
  EXPECT_TRUE(v->has_shown_revive);
  EXPECT_FALSE(v->StartPlay);  // the lost settlement took the song
}

TEST_F(Hard, TheJudgementBoosterTurnsHitsPerfectWhileUsesRemain) {
  const BoosterConfig* row = BoosterConfig::GetConfig(102);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->type.empty()) << "booster 102 is used by the judgement";
  scene.Load(Steady(6), 8);
  Prepare({102});
  EXPECT_EQ(b->GetNowAmount(102), row->size);
  scene.Start();
  // A tap far from the line: perfect by the booster, the first use paid from the stock.
  SliderClick* far = nullptr;
  // Looks for a tile already in view but more than a tile height from the ideal point. An unaided
  // tap is perfect only within half a tile height, so a perfect here can come only from the
  // booster.
  for (int i = 0; i < 600 && !far; ++i) {
    scene.Step();
    for (SliderClick* s : scene.Tiles())
      if (scene.Pos(s) < v->height && scene.Distance(s) > v->sliderHeight) far = s;
  }
  ASSERT_NE(far, nullptr);
  far->HandleSliderClick(nullptr);
  EXPECT_EQ(scene.Bar().lastStr, "perfect_booster");
  EXPECT_EQ(b->GetNowAmount(102), row->size - 1);
  // Preparing leaves the stock alone; the first use takes the one unit, while GetNowAmount counts
  // the uses left in this play.
  EXPECT_EQ(b->GetAmount(102), 0);
  EXPECT_TRUE(b->CheckWhetherUsedInGame(102));
}

TEST_F(Hard, SelfFiringBoostersFireAtTheirLevelOneAfterAnother) {
  scene.Load({{16000, "light"}, {16500, "light"}}, 20);  // no tile comes near during the test
  // The stock of 101 becomes 2, yet one use is expected before it fires: the uses prepared for a
  // play are separate from the stock.
  b->AddAmount(101, 1);
  Prepare({101, 103});
  scene.Start();
  const float level101 = b->ConditionBoosters.at(101);
  EXPECT_EQ(Energy().BoosterId, 103);  // the higher level fires first
  scene.Seconds(0.5f);
  Energy().SetEnergy(b->ConditionBoosters.at(103) - 0.01f);
  Energy().StartGame();
  scene.Step(2);
  EXPECT_EQ(b->GetNowAmount(103), 0);
  EXPECT_TRUE(Energy().stopByItem3);  // the drain is halted
  EXPECT_EQ(Energy().BoosterId, 101);
  // While halted nothing drains; once the halt ends the next booster fires at its level.
  float held = Energy().Energy();
  // Without the halt this second would cost 0.8 / 20 = 0.04.
  scene.Seconds(1);
  EXPECT_FLOAT_EQ(Energy().Energy(), held);
  scene.Seconds(6);
  EXPECT_FALSE(Energy().stopByItem3);
  ASSERT_EQ(b->GetNowAmount(101), 1);
  Energy().SetEnergy(level101 - 0.01f);
  Energy().StartGame();
  scene.Step(2);
  EXPECT_EQ(b->GetNowAmount(101), 0);
  EXPECT_GT(Energy().Energy(), level101);
}

TEST_F(Hard, ThirtyPerfectsInARowRestoreEnergyOnce) {
  scene.Load(Steady(2), 10);
  Prepare({});
  scene.Start();
  scene.Step();
  Energy().SetEnergy(0.5f);
  // The calls follow each other with no frame stepped between them, so the drain cannot blur the
  // result. 29 perfects are one short; the thirtieth adds 0.1.
  for (int i = 0; i < 29; ++i) scene.Bar().EffectChange("perfect", false);
  EXPECT_NEAR(Energy().Energy(), 0.5f, 0.01f);
  scene.Bar().EffectChange("perfect", false);
  EXPECT_NEAR(Energy().Energy(), 0.6f, 0.01f);
  scene.Bar().EffectChange("great", false);
  for (int i = 0; i < 29; ++i) scene.Bar().EffectChange("perfect", false);
  EXPECT_NEAR(Energy().Energy(), 0.6f, 0.02f);
}
