// The settlement's rules: the combo mark, the score percentage, the count-up values and the best
// values kept at their maximum.
#include "View/PianoGame/SettlementManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "InfoStructures/MusicModeInfo.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

namespace {

TEST(SettlementManagerRules, ComboMarkFromMissesAndThePerfectRun) {
  struct Case {
    int miss, perfect, run, mark;
  } cases[] = {
      {0, 40, 40, 2},  // only perfects, unbroken
      {0, 0, 0, 2},    // nothing but holds: no judgement broke the run
      {0, 40, 12, 1},  // a great or an early release broke the run
      {1, 40, 40, 0},  // any miss
      {3, 10, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettlementManager::ComboStatus(c.miss, c.perfect, c.run), c.mark)
        << c.miss << " " << c.perfect << " " << c.run;
}

TEST(SettlementManagerRules, ScorePercentRoundsHalvesToEvenAndIsZeroWithoutAMaximum) {
  struct Case {
    int point, max, percent;
  } cases[] = {
      {0, 0, 0},  {500, 0, 0},       {500, -3, 0},       // no maximum: 0, no division
      {1, 8, 12}, {3, 8, 38},        {5, 8, 62},         // 12.5, 37.5, 62.5: halves to even
      {2, 3, 67}, {1000, 1000, 100}, {1500, 1000, 150},  // bonus tiles go past the maximum
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettlementManager::ScorePercent(c.point, c.max), c.percent) << c.point << "/" << c.max;
}

TEST(SettlementManagerRules, CountUpStepsByHundredsTensThenOnes) {
  EXPECT_EQ(SettlementManager::CountUpValues(0), std::vector<int>{0});
  EXPECT_EQ(SettlementManager::CountUpValues(-5), std::vector<int>{0});
  EXPECT_EQ(SettlementManager::CountUpValues(3), (std::vector<int>{0, 1, 2, 3}));

  std::vector<int> v = SettlementManager::CountUpValues(650);
  std::vector<int> expect{0, 100, 200};
  for (int x = 210; x <= 550; x += 10) expect.push_back(x);
  for (int x = 551; x <= 650; ++x) expect.push_back(x);
  EXPECT_EQ(v, expect);

  for (int target : {1, 99, 101, 500, 501, 999, 12345}) {
    std::vector<int> w = SettlementManager::CountUpValues(target);
    EXPECT_EQ(w.back(), target);
    for (size_t i = 1; i < w.size(); ++i) EXPECT_LT(w[i - 1], w[i]) << target;
  }
}

TEST(SettlementManagerRules, BestValuesAreReplacedOnlyByLargerOnes) {
  engine::Engine eng;
  TempDataDir data;
  MusicModeInfo record(3, 0);
  record.SetId(104);
  SettlementManager::SaveBest(record, 800, 2, 1);
  EXPECT_EQ(record.score(), 800);
  EXPECT_EQ(record.stars(), 2);
  EXPECT_EQ(record.fullperfect(), 1);
  // A weaker song keeps every best; a better one raises only what it beats.
  SettlementManager::SaveBest(record, 500, 1, 0);
  EXPECT_EQ(record.score(), 800);
  EXPECT_EQ(record.stars(), 2);
  EXPECT_EQ(record.fullperfect(), 1);
  SettlementManager::SaveBest(record, 790, 3, 2);
  EXPECT_EQ(record.score(), 800);
  EXPECT_EQ(record.stars(), 3);
  EXPECT_EQ(record.fullperfect(), 2);
  data.ReopenStores();
  MusicModeInfo again(3, 0);
  again.SetId(104);
  EXPECT_EQ(again.score(), 800);
  EXPECT_EQ(again.stars(), 3);
  EXPECT_EQ(again.fullperfect(), 2);
}

}  // namespace
