#include <gtest/gtest.h>

#include "InfoStructures/MusicModeInfo.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Music/MusicManager.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "support/temp_data_dir.h"

namespace {

struct Stars : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  void SetUp() override { ChapterStarManager::Init(); }
  // A win in the difficulty the level plays, or in the hard mode.
  static void Won(int level, int stars, bool hard = false) {
    MusicModeInfo record = MusicManager::Instance().NormalRecord(level);
    if (hard) {
      record = MusicModeInfo(0, 2);
      record.SetId(level);
    }
    record.SetScore(1000);
    record.SetStars(stars);
  }
  ChapterStarManager& m() { return *ChapterStarManager::inst; }
};

}  // namespace

TEST_F(Stars, TheTableRowsAreListedInOrder) {
  ASSERT_EQ(m().GetConfigCount(), 8);
  EXPECT_EQ(m().GetConfigIDByIndex(0), 100001);
  EXPECT_EQ(m().GetConfigIDByIndex(7), 100008);
}

TEST_F(Stars, BestNormalStarsOfAlbumLevelsCountTowardsTheRows) {
  EXPECT_FALSE(m().HasNoClaimed());
  EXPECT_EQ(m().AllStarsCount, 0);
  Won(101, 3);
  Won(208, 2);        // played in its third difficulty
  Won(109, 3);        // not a level of album 101 (it has 8)
  Won(102, 3, true);  // the hard mode does not count
  EXPECT_FALSE(m().HasNoClaimed());
  EXPECT_EQ(m().AllStarsCount, 5);
  Won(305, 1);  // 6: the first row's count exactly
  EXPECT_TRUE(m().HasNoClaimed());
  EXPECT_EQ(m().AllStarsCount, 6);
  ChapterStarManager::SetChapterStarClaimed(100001);
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("chapterStar100001"));
  EXPECT_TRUE(ChapterStarManager::GetChapterStarClaimedState(100001));
  EXPECT_FALSE(m().HasNoClaimed());
}
