// End to end: a new player led by the tutorial alone, from the launch of a fresh install through the
// chains of chapter 101 as far as its music coins go. The program starts as from the command line
// (headless, fixed 1/60 s frames, a fresh data folder, no setting for the tutorial: it is on by
// default). The player taps only what the guide overlay circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Config/NumParse.h"
#include "View/Feature/FeatureManager.h"
#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_bot.h"

using PlayEndToEndGuide = guidetest::GuideRoadTest;

namespace guidetest {

// The chains a new player meets in chapter 101, in the order they run.
const std::vector<int> kFirstChapterRoad = {10400, 10500, 16200, 10100, 10200, 16400,
                                            15700, 10300, 11400, 16600, 16700};

// The completed chains as stored.
std::set<int> StoredComplete() {
  std::set<int> ids;
  for (const std::string& piece : NumParse::Split(engine::SecurePrefs::GetString("completeGuideData"), ',', true))
    ids.insert(NumParse::Int(piece));
  return ids;
}

}  // namespace guidetest

TEST_F(PlayEndToEndGuide, ANewPlayerIsLedThroughTheTutorialOfTheFirstChapter) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(AppManager::inst->useGuide);
  ASSERT_NO_FATAL_FAILURE(
      Follow([] { return GuideManager::IsGuideComplete(guidetest::kFirstChapterRoad.back()); }, 60 * 60 * 30));
  Frames(60);
  SCOPED_TRACE(State());

  // Every chain of the road ran to its end and is stored as complete; none was given up.
  std::set<int> stored = guidetest::StoredComplete();
  for (int head : guidetest::kFirstChapterRoad) EXPECT_TRUE(stored.count(head)) << "chain " << head;
  EXPECT_FALSE(engine::Log::Contains("tutorial chain"));
  EXPECT_FALSE(Guide()->Guiding);
  EXPECT_EQ(Guide()->curGuideHeadID, 0);
  EXPECT_FALSE(Open(GuideView::kPath));

  // The songs it was sent to, in order: the first three, the shortfall's, the quick-level's.
  EXPECT_EQ(songs, (std::vector<int>{101, 102, 103, 104, 105}));
  // The win popup was shown after each of the first three wins and led home on the third.
  EXPECT_EQ(engine::SecurePrefs::GetInt(WinClothView::kCountKey), 3);
  // The first two tasks were paid with the starting music coins and their clothes chosen; the third
  // found the purse empty and led to a song.
  EXPECT_TRUE(MainTask::inst->IsTaskComplete(101001));
  EXPECT_TRUE(MainTask::inst->IsTaskComplete(101002));
  EXPECT_FALSE(MainTask::inst->IsTaskComplete(101003));
  EXPECT_EQ(RoomManager::inst->GetClothIndex(101001, false), RoomManager::inst->GetClothIndexWin(101001));
  EXPECT_NE(engine::SecurePrefs::GetString(RoomManager::ClothKey(101)), "");
  EXPECT_EQ(std::count(forcedRows.begin(), forcedRows.end(), 10103), 1);
  // The reply chosen (the second) skipped the first reply's line.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "dialogue at row 10202"), 0);
  EXPECT_GT(std::count(trace.begin(), trace.end(), "dialogue at row 10203"), 0);
  // The daily sign-in was unlocked, shown and claimed; the shop was unlocked and opened.
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::daily_bonus), false));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("DailyBonusDate"));
  EXPECT_TRUE(FeatureManager::GetFeatureUnlock(FeatureName::shop, false));
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::shop), false));
  // It ends in the room under the home screen.
  EXPECT_TRUE(Open(RoomView::kPath));
  EXPECT_TRUE(Open(MainView::kPath));
  EXPECT_TRUE(Open(NavigationView::kPath));

  // A restart finds the road done: the launch offers the next song and nothing of the road runs again.
  ASSERT_NO_FATAL_FAILURE(Relaunch(true));
  ASSERT_NO_FATAL_FAILURE(LaunchToFirstView());
  Frames(120);
  EXPECT_FALSE(Guide()->Guiding);
  EXPECT_TRUE(Open(PianoPrepareView::kPath));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 106);
  for (int head : guidetest::kFirstChapterRoad) EXPECT_TRUE(GuideManager::IsGuideComplete(head)) << head;
}
