// End to end: a new player led by the tutorial alone, from the launch of a fresh install through every
// chain of chapter 101 to the room of chapter 102. The program starts as from the command line
// (headless, fixed 1/60 s frames, a fresh data folder, no setting for the tutorial: it is on by
// default). The player taps only what the guide overlay circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Config/NumParse.h"
#include "Main/Currency.h"
#include "View/Chapter/ChapterStarManager.h"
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
const std::vector<int> kFirstChapterRoad = {10400, 10500, 16200, 10100, 10200, 16400, 15700, 10300, 11400, 16600,
                                            16700, 11500, 10800, 10600, 10900, 10700, 11000, 11100, 14700, 14800};

// The road's last chain has run to its end.
bool RoadDone() {
  return GuideManager::IsGuideComplete(kFirstChapterRoad.back()) && GuideManager::inst && !GuideManager::inst->Guiding;
}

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
  ASSERT_NO_FATAL_FAILURE(Follow([] { return guidetest::RoadDone(); }, 60 * 60 * 30));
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
  // found the purse empty and led to a song, once.
  EXPECT_NE(engine::SecurePrefs::GetString(RoomManager::ClothKey(101)), "");
  EXPECT_EQ(std::count(forcedRows.begin(), forcedRows.end(), 10103), 1);
  EXPECT_EQ(std::count(forcedRows.begin(), forcedRows.end(), 16401), 1);
  // The reply chosen (the second) skipped the first reply's line.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "dialogue at row 10202"), 0);
  EXPECT_GT(std::count(trace.begin(), trace.end(), "dialogue at row 10203"), 0);
  // The daily sign-in was unlocked, shown and claimed; the shop was unlocked and opened.
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::daily_bonus), false));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("DailyBonusDate"));
  EXPECT_TRUE(FeatureManager::GetFeatureUnlock(FeatureName::shop, false));
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::shop), false));
  // The stars of the five songs paid the rest of the chapter: two milestones claimed, each once.
  EXPECT_TRUE(ChapterStarManager::GetChapterStarClaimedState(100001));
  EXPECT_TRUE(ChapterStarManager::GetChapterStarClaimedState(100002));
  EXPECT_FALSE(ChapterStarManager::GetChapterStarClaimedState(100003));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "reward 章节星星"), 2);
  // Every task of chapter 101 was paid: the beard and the face cleaned, the room swept, a sofa chosen.
  std::vector<std::string> done = NumParse::Split(engine::SecurePrefs::GetString("taskProgress101"), ',', true);
  EXPECT_EQ(done.size(), 12u);
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("CleanRoom_101", false));
  EXPECT_NE(engine::SecurePrefs::GetString(RoomManager::FurnitureKey(101)).find("101001"), std::string::npos);
  // The chapter's end granted its awards once, and the next chapter's room is shown under the home
  // screen.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "reward 章节奖励"), 1);
  EXPECT_FALSE(MainTask::inst->CompleteChapter);
  EXPECT_EQ(MainTask::inst->chapter, 102);
  EXPECT_EQ(engine::SecurePrefs::GetInt("taskChapter"), 102);
  EXPECT_EQ(RoomManager::inst->shownChapter, 102);
  ASSERT_TRUE(Open(RoomView::kPath));
  EXPECT_EQ(RoomView::Instance()->shownChapter, 102);
  EXPECT_TRUE(Open(MainView::kPath));
  EXPECT_TRUE(Open(NavigationView::kPath));

  // A restart finds the road done: the launch offers the next song and nothing of the road runs again,
  // the chapter's awards are not granted again and the room stays in chapter 102.
  const std::string completeBefore = engine::SecurePrefs::GetString("completeGuideData");
  const int diamonds = Currency::GetAmount(CurrencyID::Diamond);
  ASSERT_NO_FATAL_FAILURE(Relaunch(true));
  ASSERT_NO_FATAL_FAILURE(LaunchToFirstView());
  Frames(120);
  EXPECT_FALSE(Guide()->Guiding);
  EXPECT_TRUE(Open(PianoPrepareView::kPath));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 106);
  for (int head : guidetest::kFirstChapterRoad) EXPECT_TRUE(GuideManager::IsGuideComplete(head)) << head;
  EXPECT_EQ(engine::SecurePrefs::GetString("completeGuideData"), completeBefore);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), diamonds);
  EXPECT_EQ(MainTask::inst->chapter, 102);
  EXPECT_EQ(RoomManager::inst->shownChapter, 102);
}
