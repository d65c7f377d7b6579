// The leaderboard screens: the song and album boards with their tabs, rows and the player's row, the
// reward tiers with their states, rank text and countdowns.
#include <gtest/gtest.h>

#include "Base/MyCloudTool.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "UIList/UIList.h"
#include "View/Ranking/ChapterRankView.h"
#include "View/Ranking/RankItems.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankSettlementView.h"
#include "View/Ranking/SingleRankView.h"
#include "engine/device/device.h"
#include "engine/loop/engine_owned.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/Ranking/ranking_support.h"
#include "game/View/view_shots.h"

using namespace rankingtest;
using engine::DateTime;

namespace {

// Fixture for the view tests. It pins the clock to Wednesday 6 March 2024, 10:00 UTC, starts the
// song services and makes a RankingManager; each test stores its own boards and results, then
// opens the views through ViewManager.
struct RankingViews : ::testing::Test {
  viewtest::ShotScene scene;
  RankingManager* m = nullptr;
  void SetUp() override {
    // The clock is global, so it is pinned before any service can read the time and released in
    // TearDown. Without the release, the fixed date would carry over into later tests.
    engine::WallClock::Fix(DateTime(2024, 3, 6, 10, 0, 0, engine::DateTimeKind::Utc));
    viewtest::StartSongServices(scene);
    MyCloudTool::Instance().Init();
    // The rule table is emptied so that the row counts stay predictable: the 5 and 13 expected
    // below are the stored rows, plus the player where he has a place.
    RankRobotRuleConfig::UseRows({});
    m = &engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
  }
  void TearDown() override { engine::WallClock::Release(); }
  // The week folder is ThisWeek for the total board too. Cache(105, "Week") ends in
  // singleRankingList/105/Week/ThisWeek/billboard, and this has to match the place the manager
  // reads from.
  std::string Cache(int id, const char* period) const {
    return scene.data.path().string() + "/singleRankingList/" + std::to_string(id) + "/" + period +
           "/ThisWeek/billboard";
  }
  template <class T>
  std::vector<T*> Rows(engine::Component* view) {
    return view->gameObject()->GetComponentsInChildren<T>(false);
  }
};

TEST_F(RankingViews, SongBoardTabsRowsAndThePlayersRow) {
  // A local copy that is handed to nobody, yet the views see the values set on it: the setters
  // store the results by song and mode, so the copy can be dropped.
  MusicModeInfo hard = *MusicManager::Instance().MusicList.at(105).hardMode;
  hard.SetUnlock(true);
  hard.SetScore(4000);
  hard.SetStars(3);
  hard.SetFullperfect(2);
  LevelBillboard week, total;
  // Points run 900, 800, 700, 600, 500 and stars 0, 1, 2, 3, 0, so rows 0 and 3 give the two
  // extremes for the star check.
  for (int i = 0; i < 5; ++i) week.Billboard.push_back(LevelRow("w" + std::to_string(i), 900 - i * 100, i % 4));
  // The UserID stays "w2", so the highlight expected on this row can come only from the name.
  week.Billboard[2].userInfo->UserName = AppManager::UserName();  // another player of the same name
  week.Billboard[0].SongInfo->Achievement = 2;
  week.Billboard[1].SongInfo->Achievement = 1;
  // The twelve rows end at 9000 - 1100 = 7900, above the player's score of 4000, which puts him at
  // index 12 on this board.
  for (int i = 0; i < 12; ++i) total.Billboard.push_back(LevelRow("t" + std::to_string(i), 9000 - i * 100));
  // The boards are written and stamped as fetched before the download calls below, so those calls
  // find a fresh file for each period.
  CacheBoard(Cache(105, "Week"), ToJson(week));
  CacheBoard(Cache(105, "Total"), ToJson(total));
  m->DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  m->DownloadSingleRankingList(105, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);

  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  scene.Seconds(1);
  auto* view = dynamic_cast<SingleRankView*>(ViewManager::GetView(ViewType::SingleRankView));
  ASSERT_NE(view, nullptr);
  scene.Save("ranking_song_week");
  // A loose lower bound instead of a picture comparison: it fails when the screen comes out blank
  // or nearly flat.
  EXPECT_GT(scene.DistinctColours(), 40u);
  EXPECT_EQ(m->RankType, 1);
  EXPECT_EQ(view->uiList->ItemNum(), 5);  // no week points: the player is not on the week board
  EXPECT_EQ(view->selfItem->rank_num->text(), "---");
  EXPECT_EQ(view->album_music_id->text(), "1-5");
  EXPECT_EQ(view->song_name->text(), MusicManager::Instance().LevelIdToMusicInfo(105).musicName);
  auto rows = Rows<SingleRankItem>(view);
  ASSERT_GE(rows.size(), 5u);
  // The components need not come in board order, so they are sorted by index; after that rows[i]
  // is place i + 1. The ASSERT before it keeps the indexing below in range.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->index < b->index; });
  EXPECT_EQ(rows[0]->achiveMent->text(), " ALL PERFECT");
  EXPECT_EQ(rows[1]->achiveMent->text(), "ALL COMBO");
  EXPECT_EQ(rows[2]->achiveMent->text(), "");
  EXPECT_FALSE(rows[0]->rank_num->gameObject()->activeSelf());  // a medal
  EXPECT_TRUE(rows[3]->rank_num->gameObject()->activeSelf());
  // The index counts from zero, so row 3 reads "4".
  EXPECT_EQ(rows[3]->rank_num->text(), "4");
  EXPECT_EQ(rows[2]->image_bg->color(), RankRowParts::kOwnRow);  // same name as the player
  EXPECT_EQ(rows[1]->image_bg->color(), engine::Color::white());
  // Stars 0 → three grey; 3 → three yellow.
  auto stars = [](SingleRankItem* r) {
    std::vector<engine::Color> c;
    for (auto* img : r->starImgs) c.push_back(img->color());
    return c;
  };
  EXPECT_EQ(stars(rows[0]), std::vector<engine::Color>(3, RankRowParts::kStarOff));
  EXPECT_EQ(stars(rows[3]), std::vector<engine::Color>(3, RankRowParts::kStarOn));

  // The total tab: its own board, with the player placed after the twelve above.
  view->OnClickTotal();
  scene.Seconds(1);
  scene.Save("ranking_song_total");
  EXPECT_EQ(m->RankType, 2);
  EXPECT_EQ(view->uiList->ItemNum(), 13);
  EXPECT_EQ(view->selfItem->index, 12);
  EXPECT_EQ(view->selfItem->rank_num->text(), "No. 13");
  // The button of the tab on show is disabled and the other one stays usable.
  EXPECT_FALSE(view->tabs.totalBtn->interactable);
  EXPECT_TRUE(view->tabs.weekBtn->interactable);
  view->OnClickWeek();
  // No frame is run after the click, so switching back must refill the list within OnClickWeek
  // itself.
  EXPECT_EQ(view->uiList->ItemNum(), 5);
}

// The first argument is a zero-based place. Up to 29 it is shown as a number (29 gives "No. 30");
// from 30 on the text becomes a share. With -1 the result is "---" or a share, depending on the
// other two arguments.
TEST_F(RankingViews, PlayersRowTextForPlacesAndShares) {
  EXPECT_EQ(MakeSelfRankText(-1, 0, false).text, "---");
  EXPECT_EQ(MakeSelfRankText(0, 500, false).text, "No. 1");
  EXPECT_EQ(MakeSelfRankText(29, 500, false).text, "No. 30");
  SelfRankText share = MakeSelfRankText(30, 12500, false);
  EXPECT_FALSE(share.place);
  EXPECT_EQ(share.text, "Top\n50%");
  EXPECT_EQ(MakeSelfRankText(-1, 1000, true).text, "Top\n99.3%");
}

TEST_F(RankingViews, AlbumBoardShowsTheAlbumsProgressByTab) {
  // The two counters differ on purpose: 7 in total and 2 this week, so a tab that reads the wrong
  // one is noticed.
  PianoAlbumConfig::GetConfig(101)->SetChallengeTime(7);
  PianoAlbumConfig::GetConfig(101)->SetChallengeWeekTime(2);
  ViewManager::OpenView(ViewType::ChapterRankView, std::make_shared<IntArg>(101));
  scene.Seconds(1);
  scene.Save("ranking_album_week");
  auto* view = dynamic_cast<ChapterRankView*>(ViewManager::GetView(ViewType::ChapterRankView));
  ASSERT_NE(view, nullptr);
  const size_t songs = MusicManager::Instance().infoList.at(101).size();
  EXPECT_EQ(view->finishLevel_allLevel->text(), "0/" + std::to_string(songs));
  // Each song counts for up to three stars, and no result has been stored, so both fractions start
  // at 0.
  EXPECT_EQ(view->finishStar_allStar->text(), "0/" + std::to_string(songs * 3));
  EXPECT_EQ(view->challenge_num->text(), "2");
  view->OnClickTotal();
  EXPECT_EQ(view->challenge_num->text(), "7");
  EXPECT_FALSE(view->album_name->text().empty());
  // The rewards button opens the tiers of the album board.
  view->OnClickSettlement();
  scene.Seconds(1);
  auto* tiers = dynamic_cast<RankSettlementView*>(ViewManager::GetView(ViewType::RankSettlementView));
  ASSERT_NE(tiers, nullptr);
  scene.Save("ranking_album_rewards");
  // The id is the album followed by the tab's RankType in four digits: 101 and 2 give 1010002,
  // while the week tab gives 1010001.
  EXPECT_EQ(tiers->RankId, 1010002);
  EXPECT_EQ(tiers->userRanking->text().find("---") != std::string::npos, true);
  // Without a place on the board no tier is reached, so the None object is shown.
  EXPECT_TRUE(tiers->None->activeSelf());
}

TEST_F(RankingViews, RewardTiersStatesSumsAndCountdown) {
  // Album 101, week: place 3 on the album board.
  m->RankType = 1;
  MusicModeInfo hard = *MusicManager::Instance().MusicList.at(101).hardMode;
  hard.SetWeekPoint(100);  // the album's week points
  // The board is set on the manager directly, with no cache file. The player's 100 points fall
  // below 5000 and 4000, hence place 3.
  m->AlbumWeekBillboardDatas.Billboard = {AlbumRow("a", 5000), AlbumRow("b", 4000)};
  // The key is the RankId with the tier number appended: 1010001 and 3 give 10100013, the same
  // text as the item's settlement_id below.
  engine::SecurePrefs::SetInt("10100013", 1);  // tier 3 obtained in the last settlement
  ViewManager::OpenView(ViewType::ChapterRankView, std::make_shared<IntArg>(101));
  ViewManager::OpenView(ViewType::RankSettlementView, std::make_shared<IntArrayArg>(std::vector<int>{101}));
  scene.Seconds(1);
  scene.Save("ranking_rewards_week");
  auto* tiers = dynamic_cast<RankSettlementView*>(ViewManager::GetView(ViewType::RankSettlementView));
  ASSERT_NE(tiers, nullptr);
  EXPECT_EQ(tiers->RankId, 1010001);
  EXPECT_NE(tiers->userRanking->text().find("No. 3"), std::string::npos);
  ASSERT_EQ(tiers->awardItems.size(), 6u);
  EXPECT_EQ(tiers->awardItems[3]->settlement_id, "10100013");
  EXPECT_EQ(tiers->awardItems[3]->bg->color(), (engine::Color{0.961f, 0.78f, 0.345f, 1}));
  // Reached and not obtained: tiers 1 (line 5), 2 (15), 4 (10 %), 5 (30 %); summed by id in order.
  std::vector<std::pair<int, int>> expected = {{1001, 120 + 80}, {1003, 6}, {1002, 1000 + 400 + 200}};
  std::sort(expected.begin(), expected.end());
  // This is a copy, so sorting it leaves the view's own list alone. Both sides are sorted because
  // only the sums matter: 200 of 1001, 1600 of 1002 and 6 of 1003.
  auto got = tiers->CurrentAwardDictionary;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(tiers->None->activeSelf());
  EXPECT_EQ(tiers->leftTime->text(), RankSettlementView::WeekLeft(StaticUtlis::UtcNow()));
}

TEST(RankCountdowns, WeekAndPeriodLeft) {
  // Wednesday 10:00 to Monday 11 March 00:00 is 4 days and 14 hours: 96 + 14 = 110 hours.
  EXPECT_EQ(RankSettlementView::WeekLeft(DateTime(2024, 3, 6, 10, 0, 0)), "110h 0min");
  EXPECT_EQ(RankSettlementView::WeekLeft(DateTime(2024, 3, 10, 10, 0, 0)), "182h 0min");
  // A Sunday counts to the week that begins the day after it.
  EXPECT_EQ(RankSettlementView::WeekLeft(DateTime(2024, 3, 10, 23, 59, 30)), "168h 0min");
  // Saturday 23:59:30 to Monday 18 March 00:00 is 24 hours and 30 seconds; the seconds are
  // dropped.
  EXPECT_EQ(RankSettlementView::WeekLeft(DateTime(2024, 3, 16, 23, 59, 30)), "24h 0min");
  // Only 30 minutes remain until Monday 25 March, yet the text says 1h: a started hour is not
  // shown as zero.
  EXPECT_EQ(RankSettlementView::PeriodLeft(DateTime(2024, 3, 24, 23, 30, 0)), "0d 1h");
  // The new period begun on 25 March runs 14 days, to 8 April 00:00, which leaves 13 days and 14
  // hours.
  EXPECT_EQ(RankSettlementView::PeriodLeft(DateTime(2024, 3, 25, 10, 0, 0)), "13d 14h");
}

TEST(RankTexts, PlacesSharesAndNone) {
  viewtest::ViewScene scene;
  EXPECT_EQ(RankSettlementView::RankText(3), "No. 3");
  EXPECT_EQ(RankSettlementView::RankText(0.25f), "Top 25%");
  EXPECT_EQ(RankSettlementView::RankText(-1), "---");
  EXPECT_EQ(RankSettlementView::RankText(0), "---");
  EXPECT_EQ(RankSettlementView::RankText(45), "45");  // no word for it
}

}  // namespace
