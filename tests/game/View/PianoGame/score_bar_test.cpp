// The score bar: points and stars along the bar, the judgement counters and combos, coins, and the
// chart's maximum points.
#include <gtest/gtest.h>

#include <vector>

#include "Base/AssetManager.h"
#include "Config/BoosterConfig.h"
#include "View/PianoGame/StarLinePanel.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {
struct ScoreBar : ::testing::Test {
  playtest::PlayScene scene;
  PianoGameView* v = nullptr;
  StarLinePanel* bar = nullptr;
  void SetUp() override {
    v = scene.Open(9901);
    bar = StarLinePanel::Instance;
  }
};
}  // namespace

TEST_F(ScoreBar, StarsLightAsThePointPassesTheirMarks) {
  bar->max_total_point = 100;
  std::vector<int> stars;
  for (int p : {10, 20, 10, 25, 25, 10}) {
    bar->AddPoint(p, "perfect", false);
    stars.push_back(bar->starCount);
  }
  // Marks at 30 %, 60 % and 90 % of the bar.
  EXPECT_EQ(stars, (std::vector<int>{0, 1, 1, 2, 3, 3}));
  EXPECT_EQ(bar->point, 100);
  EXPECT_EQ(bar->text->text(), "100");
  EXPECT_FLOAT_EQ(bar->line->sizeDelta().x, bar->lineRt->rect().width);
  // Bonus points beyond the maximum leave the bar where it is.
  bar->AddPoint(20, "perfect", false);
  EXPECT_FLOAT_EQ(bar->movingpoint->anchoredPosition().x, bar->lineRt->rect().width);
  EXPECT_EQ(bar->starCount, 3);
}

TEST_F(ScoreBar, AZeroMaximumNeitherMovesTheBarNorDividesByZero) {
  bar->max_total_point = 0;
  bar->AddPoint(10, "perfect", false);
  EXPECT_EQ(bar->point, 10);
  EXPECT_FLOAT_EQ(bar->movingpoint->anchoredPosition().x, 0);
  EXPECT_EQ(bar->starCount, 0);
  EXPECT_FLOAT_EQ(bar->PointRatio(), 0);
}

TEST_F(ScoreBar, CombosAndCounters) {
  bar->max_total_point = 1000;
  for (const char* j : {"perfect", "perfect", "great", "perfect", "miss", "miss", "good", "perfect"})
    bar->EffectChange(j, false);
  EXPECT_EQ(bar->perfectCount, 4);
  EXPECT_EQ(bar->greatCount, 1);
  EXPECT_EQ(bar->goodCount, 1);
  EXPECT_EQ(bar->missCount, 2);
  EXPECT_EQ(bar->combo, 2);  // good, perfect since the last miss
  EXPECT_EQ(bar->PerfectCombo(), 1);
  EXPECT_EQ(bar->ComboText->text(), "X1");
  EXPECT_EQ(bar->lastStr, "perfect");
  // A booster perfect after a normal one changes the image, and back.
  bar->EffectChange("perfect", true);
  EXPECT_EQ(bar->lastStr, "perfect_booster");
  EXPECT_EQ(bar->evaluationImg->sprite(), AssetManager::LoadSpriteResourcesByAtlas("InGame/PERFECT道具"));
  bar->EffectChange("perfect", false);
  EXPECT_EQ(bar->evaluationImg->sprite(), StarLinePanel::perfect);
  EXPECT_EQ(bar->PerfectCombo(), 3);
}

TEST_F(ScoreBar, ACollectedCoinAddsOneAndPulses) {
  bar->AddCoin(1);
  EXPECT_EQ(bar->coin, 1);
  scene.Step(20);
  EXPECT_EQ(bar->coinText->text(), "1");
  EXPECT_FLOAT_EQ(bar->coinText->transform()->localScale().x, 1);
}

TEST_F(ScoreBar, TheChartsMaximumCountsHoldsByTheirLength) {
  // Taps 1 s apart set the speed: v = sH / 1 s = 2 sW per second. A 2 s hold at v = 10 sW is the
  // worked example (5 + trunc((2 - 0.15) × 10) = 23); here the speed is fixed by hand.
  v->min_speed = 10 * v->sliderWidth;
  std::vector<Rhythm> chart = {
      {3180, "tag01", 0, 0, {}},  {5180, "tag02", 0, 0, {}},   // 2 s hold: 23
      {6000, "tag01", 0, 0, {}},  {6050, "tag02", 0, 0, {}},   // shorter than a tile: a tap, 10
      {7000, "heavy", 0, 0, {}},                               // 20, two tiles
      {8000, "tag03", 0, 0, {}},  {10000, "tag04", 0, 0, {}},  // a double hold: 10 + 2 × 18
      {11000, "light", 0, 0, {}}, {11500, "endHigh", 0, 0, {}},
  };
  v->CalculateMaxPoint(chart);
  EXPECT_EQ(bar->max_total_point, 23 + 10 + 20 + 46 + 10);
  EXPECT_EQ(SliderManager::Instance->totalTiles, 1 + 1 + 2 + 2 + 1);
  EXPECT_EQ(SliderManager::Instance->totalSpecialTiles, 0);  // bonus tiles need the hard mode
  EXPECT_TRUE(chart[1].check);
  EXPECT_TRUE(chart[6].check);
}

TEST_F(ScoreBar, InsertedTapsShortenTheirHoldAndMarkBoth) {
  v->min_speed = 10 * v->sliderWidth;
  std::vector<Rhythm> chart = {{3180, "tag01", 0, 0, {}}, {3680, "Inslight", 0, 0, {}}, {5180, "tag02", 0, 0, {}}};
  v->CalculateMaxPoint(chart);
  EXPECT_TRUE(chart[0].haveInsert);
  EXPECT_TRUE(chart[1].haveInsert);
  float allowance = 360 * (1 - 2 * 0.1f) / v->min_speed;  // seconds taken off the hold
  int hold = 5 + static_cast<int>((2 - allowance - 0.15f) * 10);
  EXPECT_EQ(bar->max_total_point, hold + 10);
}

TEST_F(ScoreBar, HardModeHandsOutBonusTilesByBooster104) {
  scene.State().PianoGameMode = PianoGameMode::Hard;
  v->min_speed = 1000;
  std::vector<Rhythm> chart;
  for (int i = 0; i < 100; ++i) chart.push_back({3000.f + 300 * i, "light", 0, 0, {}});
  v->CalculateMaxPoint(chart);
  const BoosterConfig* row = BoosterConfig::GetConfig(104);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->type, "3;10");
  EXPECT_EQ(SliderManager::Instance->totalSpecialTiles, 10);
  scene.State().PianoGameMode = PianoGameMode::Main;
}
