/*
 * Tests the drawing of random awards from weighted bags and the level rewards built on it. Init
 * parses rows into bags, SetSeed fixes the random sequence, and DoDropDown adds the awards of one
 * series of draws to a list the caller owns. Bags and seed live in the manager, not in the
 * fixture, so each test loads its own rows before drawing. The later tests use the authored table
 * and check first wins, later wins and the coins of the running play.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Config/DropDownConfig.h"
#include "Main/DropDownManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

namespace {

// Cells are separated by slashes. With sample 1 a cell is item;size;weight; with sample 2 a limit
// stands before the weight.
DropDownConfig Row(int id, int sample, std::string items) {
  DropDownConfig r;
  r.dropbag_id = id;
  r.drop_sample = sample;
  r.drop_items = std::move(items);
  return r;
}

struct Drops : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  // The fixed seed makes the random tests repeatable, and the cleared log keeps messages of
  // earlier tests out of the searches.
  void SetUp() override {
    engine::Log::Clear();
    DropDownManager::SetSeed(12345);
  }
  // How often each item id is drawn in n single draws.
  std::map<int, int> Histogram(int bag, int n) {
    std::map<int, int> h;
    for (int i = 0; i < n; ++i) {
      std::vector<Award> r;
      DropDownManager::DoDropDown(r, bag, 1);
      if (!r.empty()) ++h[r[0].id];
    }
    return h;
  }
};

// Weights are thresholds, not shares. In bag 2 a roll over 70 is tested cell by cell: up to 10
// takes the first, above 10 up to 20 the second, the rest the third, which gives 10, 10 and 50
// parts of 70. With equal or falling weights the first cell takes each roll.
TEST_F(Drops, CellsAreTestedAgainstTheirOwnWeight) {
  DropDownManager::Init({Row(1, 1, "1001;1;1/1002;1;1/1003;1;1"), Row(2, 1, "1001;1;10/1002;1;20/1003;1;70"),
                         Row(3, 1, "1001;1;70/1002;1;20/1003;1;10")});
  EXPECT_EQ(Histogram(1, 300), (std::map<int, int>{{1001, 300}}));
  auto h = Histogram(2, 7000);
  // 1/7, 1/7, 5/7.
  EXPECT_NEAR(h[1001], 1000, 120);
  EXPECT_NEAR(h[1002], 1000, 120);
  EXPECT_NEAR(h[1003], 5000, 150);
  EXPECT_EQ(Histogram(3, 300), (std::map<int, int>{{1001, 300}}));
}

// Without the second SetSeed the next series would carry on the random sequence and could differ.
// Each cell has size 1, so 40 draws must add up to 40.
TEST_F(Drops, SameSeedSameDraws) {
  DropDownManager::Init({Row(2, 1, "1001;1;10/1002;1;20/1003;1;70")});
  std::vector<Award> a, b;
  DropDownManager::SetSeed(7);
  DropDownManager::DoDropDown(a, 2, 40);
  DropDownManager::SetSeed(7);
  DropDownManager::DoDropDown(b, 2, 40);
  EXPECT_EQ(a, b);
  int total = 0;
  for (const Award& x : a) total += x.count;
  EXPECT_EQ(total, 40);
}

TEST_F(Drops, DrawsMergeByItemAndMoveTheMergedAwardToTheEnd) {
  DropDownManager::Init({Row(5, 1, "1002;30;1"), Row(6, 1, "1001;0;1")});
  std::vector<Award> r = {{101, 1002, 5, 0}, {101, 1001, 2, 0}};
  DropDownManager::DoDropDown(r, 5, 2);
  // Two draws of 30 on top of the 5 already there make 65. The merged award is taken out and
  // appended, so it ends up behind 1001.
  EXPECT_EQ(r, (std::vector<Award>{{101, 1001, 2, 0}, {101, 1002, 65, 0}}));
  // A size 0 cell adds nothing, but still moves an award already there.
  DropDownManager::DoDropDown(r, 6, 1);
  EXPECT_EQ(r, (std::vector<Award>{{101, 1002, 65, 0}, {101, 1001, 2, 0}}));
  std::vector<Award> empty;
  DropDownManager::DoDropDown(empty, 6, 3);
  EXPECT_TRUE(empty.empty());
  // Zero or negative draw counts leave the list as it was.
  DropDownManager::DoDropDown(empty, 5, 0);
  DropDownManager::DoDropDown(empty, 5, -2);
  EXPECT_TRUE(empty.empty());
}

TEST_F(Drops, LimitsHoldPerSeriesAndAreRestored) {
  // Only the first cell is reachable after the 10/90 order... use rising weights so both are.
  DropDownManager::Init({Row(7, 2, "1001;1;1;10/1002;1;2;90")});
  // The limits 1 and 2 allow exactly the three draws of one series. If they were not restored
  // afterwards, the second series would already come up short.
  for (int series = 0; series < 20; ++series) {
    std::vector<Award> r;
    DropDownManager::DoDropDown(r, 7, 3);
    int total = 0;
    for (const Award& x : r) {
      total += x.count;
      EXPECT_LE(x.count, x.id == 1001 ? 1 : 2);
    }
    EXPECT_EQ(total, 3) << "series " << series;
  }
  // The bag runs dry with the last draw, but the message needs a further draw that fails.
  EXPECT_FALSE(engine::Log::Contains("can give nothing more"));
}

// Covers three ways to run out: limits used up, no positive weight, and a cell that cannot be
// reached. The series then ends early, keeps what it has drawn and logs the bag.
TEST_F(Drops, ABagThatCanGiveNothingMoreEndsTheSeries) {
  DropDownManager::Init(
      {Row(8, 2, "1001;1;1;10/1002;1;2;90"), Row(9, 1, "1001;1;0/1002;1;0"), Row(10, 2, "1001;1;5;90/1002;1;5;10")});
  std::vector<Award> r;
  DropDownManager::DoDropDown(r, 8, 10);  // the limits add up to 3
  int total = 0;
  for (const Award& x : r) total += x.count;
  EXPECT_EQ(total, 3);
  EXPECT_TRUE(engine::Log::Contains("drop bag 8 can give nothing more"));
  std::vector<Award> none;
  DropDownManager::DoDropDown(none, 9, 2);  // no positive weight
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(engine::Log::Contains("drop bag 9 can give nothing more"));
  // The second cell is never reachable (its weight is below the first's), so 5 draws are the most.
  std::vector<Award> capped;
  DropDownManager::DoDropDown(capped, 10, 8);
  ASSERT_EQ(capped.size(), 1u);
  EXPECT_EQ(capped[0], (Award{101, 1001, 5, 0}));
  // The limits are back for the next series.
  std::vector<Award> again;
  DropDownManager::DoDropDown(again, 8, 3);
  total = 0;
  for (const Award& x : again) total += x.count;
  EXPECT_EQ(total, 3);
}

// Bag 11 has a weight that is not a number, and bag 12 lacks the fourth field that sample 2
// requires. Of the two rows for bag 13 the first stays.
TEST_F(Drops, MalformedAndRepeatedRowsAreReportedAndSkipped) {
  DropDownManager::Init(
      {Row(11, 1, "1001;1;x"), Row(12, 2, "1001;1;3"), Row(13, 1, "1001;1;1"), Row(13, 1, "1002;1;1")});
  const auto& bags = DropDownManager::DropBagDictionary();
  EXPECT_FALSE(bags.count(11));
  EXPECT_FALSE(bags.count(12));
  ASSERT_TRUE(bags.count(13));
  EXPECT_EQ(bags.at(13).items[0].itemId, 1001);
  EXPECT_TRUE(engine::Log::Contains("drop bag 11: malformed cell"));
  EXPECT_TRUE(engine::Log::Contains("drop bag 13 is defined twice"));
  std::vector<Award> r;
  DropDownManager::DoDropDown(r, 99, 1);
  EXPECT_TRUE(engine::Log::Contains("drop bag 99 is not loaded"));
}

TEST_F(Drops, FirstWinsUseTheOnceListsAndItsMusicCoinRule) {
  DropDownManager::Init();  // the authored drop table
  // Level 101: ordinary once "1002;110/1003;1", challenge once "1002;210/1001;5/1003;1".
  EXPECT_EQ(DropDownManager::LevelAwards(101, 0, true, true, 0), (std::vector<Award>{{101, 1002, 110, 0}}));
  EXPECT_EQ(DropDownManager::LevelAwards(101, 0, true, false, 0),
            (std::vector<Award>{{101, 1002, 110, 0}, {101, 1003, 1, 0}}));
  // Mode 1 without musicCoin starts with the ordinary list's music coins; the challenge row adds in place.
  EXPECT_EQ(DropDownManager::LevelAwards(101, 1, true, false, 0),
            (std::vector<Award>{{101, 1003, 2, 0}, {101, 1002, 210, 0}, {101, 1001, 5, 0}}));
  // With the flag true, item 1003 is left out of both lists.
  EXPECT_EQ(DropDownManager::LevelAwards(101, 1, true, true, 0),
            (std::vector<Award>{{101, 1002, 210, 0}, {101, 1001, 5, 0}}));
}

// Coins are carried in the extra field of the 1002 award and do not change its count: 110 stays
// 110 with 12 beside it.
TEST_F(Drops, PlayCoinsRideOnTheCashAward) {
  DropDownManager::Init();
  auto withCash = DropDownManager::LevelAwards(101, 0, true, true, 12);
  EXPECT_EQ(withCash, (std::vector<Award>{{101, 1002, 110, 12}}));
  // Ordinary later wins draw bags 1 and 2; cash is in them often but not always.
  for (int i = 0; i < 30; ++i) {
    auto later = DropDownManager::LevelAwards(102, 0, false, true, 12);
    ASSERT_FALSE(later.empty());
    int cash = 0;
    for (const Award& a : later)
      if (a.id == 1002) {
        ++cash;
        EXPECT_TRUE(a.coin == 12 || (a.count == 12 && a.coin == 0));
      }
    EXPECT_EQ(cash, 1);
  }
  auto noCoins = DropDownManager::LevelAwards(101, 0, true, true, 0);
  EXPECT_EQ(noCoins[0].coin, 0);
  // An unknown level gives no awards, even with coins to hand out.
  EXPECT_TRUE(DropDownManager::LevelAwards(999999, 0, true, true, 5).empty());
  EXPECT_TRUE(engine::Log::Contains("LevelAwards: no level row 999999"));
}

TEST_F(Drops, TheRunningPlaysCoinsComeFromItsScoreBar) {
  DropDownManager::Init();
  EXPECT_EQ(CurrentPlayCoins(), 0);  // no play
  auto* bar = engine::GameObject::Create("StarLinePanel")->AddComponent<StarLinePanel>();
  bar->OnInit();  // the score bar takes its place when its view sets it up
  bar->coin = 12;
  EXPECT_EQ(CurrentPlayCoins(), 12);
  // Called without a coin argument, LevelAwards takes the 12 from the score bar.
  EXPECT_EQ(DropDownManager::LevelAwards(101, 0, true, true), (std::vector<Award>{{101, 1002, 110, 12}}));
}

}  // namespace
