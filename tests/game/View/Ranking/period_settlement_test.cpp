/*
 * Checks how rank tiers turn into rewards and how a past week or a fourteen-day period is settled
 * into mails. The tier tests call the settlement helper directly. The period tests build a scene
 * from two dates, give the player hard-mode points, run the check and then read the mails, the
 * week's points and the stored flags. Mail ids 1 and 3 carry the song and album results of a week,
 * ids 2 and 4 those of a fourteen-day period. Boards load asynchronously, so mails are looked at
 * after the scene has settled.
 */
#include <gtest/gtest.h>

#include "Base/MyCloudTool.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "View/Ranking/RankingSettlementHelper.h"
#include "engine/device/device.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "game/View/Ranking/ranking_support.h"

using namespace rankingtest;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Orders by item id so that award lists compare whatever order the tiers were walked in. The sort
// is not stable, so it relies on each id occurring once, which the merging of same items provides.
std::vector<Award> Sorted(std::vector<Award> a) {
  std::sort(a.begin(), a.end(), [](const Award& x, const Award& y) { return x.id < y.id; });
  return a;
}

std::vector<Mail> MailsOf(int id) {
  std::vector<Mail> out;
  for (const Mail& m : MailManager::Mails())
    if (m.mailId == id) out.push_back(m);
  return out;
}

// A scene whose clock reads `now`, with the service started by hand and no rivals (the boards are
// the store's alone), the last play at `lastPlayed`.
struct Settlement {
  // Declared first so that it is constructed before the body writes preferences and starts the
  // service.
  RankingScene scene;
  RankingManager* m;
  Settlement(DateTime now, DateTime lastPlayed) : scene(now) {
    // Stored before the first check, because the distance from this date to the scene's clock
    // decides what is settled.
    engine::PlayerPrefs::SetString("date_last_played", lastPlayed.ToInvariantString());
    RankRobotRuleConfig::UseRows({});
    MyCloudTool::Instance().Init();
    m = &engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
  }
  void Check() {
    // The check can return while boards are still loading; settling the scene lets those loads
    // finish and their mails arrive. A test that needs the moment in between calls CheckWeekPoints
    // itself.
    m->CheckWeekPoints();
    scene.Settle();
  }
};

const Award kCash(int n) { return Award(AwardType::Currency, 1002, n, 0); }

}  // namespace

// Awards add up over the tiers met. On this board rank 0.25 earns 100 of item 1002, and 0.05 meets
// one more tier and earns 300. Rank -1 stands for no rank and earns nothing.
TEST(RankTiers, WalkFromTheWidestTierMergingSameItems) {
  viewtest::ViewScene scene;
  struct Case {
    float rank;
    std::vector<Award> awards;  // of song board 1011051 (see SO_RankingAwardsConfig)
  } cases[] = {
      {1, {Award(AwardType::Currency, 1001, 220, 0), kCash(1100), Award(AwardType::Currency, 1003, 8, 0)}},
      {7, {Award(AwardType::Currency, 1001, 60, 0), kCash(1100)}},
      {0.25f, {kCash(100)}},
      {0.05f, {kCash(300)}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    std::vector<Award> awards;
    RankingSettlementHelper::GetBillboardAwards(1011051, c.rank, awards);
    EXPECT_EQ(Sorted(awards), Sorted(c.awards));
  }
  // Song boards keep no flags; an album board's first settlement at rank 7.
  EXPECT_FALSE(engine::SecurePrefs::HasKey("10110515"));
  std::vector<Award> awards;
  RankingSettlementHelper::GetBillboardAwards(1010001, 7, awards);
  // A flag's key is the board id followed by the tier digit. Rank 7 meets tiers 5 down to 2, so
  // each of these holds 1.
  EXPECT_EQ(engine::SecurePrefs::GetInt("10100015"), 1);
  EXPECT_EQ(engine::SecurePrefs::GetInt("10100014"), 1);
  EXPECT_EQ(engine::SecurePrefs::GetInt("10100013"), 1);
  EXPECT_EQ(engine::SecurePrefs::GetInt("10100012"), 1);
  // The default of -5 tells a stored 0 from a missing key: tier 1 was reached, found unmet and
  // written as 0. The walk ends there, so tier 0 has no key at all.
  EXPECT_EQ(engine::SecurePrefs::GetInt("10100011", -5), 0);
  EXPECT_FALSE(engine::SecurePrefs::HasKey("10100010"));
  // The lines and grids.
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetRankLine(4), 0.1f);
  // There are six tiers, 0 to 5, so index 6 is out of range: the line is 0 and the awards are
  // null. An unknown board id gives null too.
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetRankLine(6), 0);
  EXPECT_FALSE(RankingSettlementHelper::GetRankAwards(1010001, 6));
  EXPECT_FALSE(RankingSettlementHelper::GetRankAwards(9990001, 0));
  EXPECT_EQ(*RankingSettlementHelper::GetRankAwards(1010001, 0),
            (std::vector<std::vector<int>>{{1001, 200}, {1003, 10}}));
}

TEST(RankTiers, RankOnAGivenBoard) {
  viewtest::ViewScene scene;
  LevelBillboard board;
  // A player with points is first on an empty board, while one without points has no rank.
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetLevelRanking(board, 500), 1);
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetLevelRanking(board, 0), -1);
  for (int i = 0; i < 7; ++i) board.Billboard.push_back(LevelRow("r" + std::to_string(i), 1000));
  board.Billboard.push_back(LevelRow(engine::Device::deviceUniqueIdentifier(), 99999));  // the player's old row
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetLevelRanking(board, 1000), 8);             // equal points count as ahead
  // Ranking changes the board passed in: the player's old row is taken out so that it can't count
  // as a rival, leaving seven of the eight rows.
  EXPECT_EQ(board.Billboard.size(), 7u);
  AlbumBillboard many;
  for (int i = 0; i < 101; ++i) many.Billboard.push_back(AlbumRow("a" + std::to_string(i), 100000));
  // With 101 rows ahead, the result is an estimated share instead of a place: 3000 points take 12
  // percent off the whole, leaving 0.88.
  EXPECT_FLOAT_EQ(RankingSettlementHelper::GetAlbumRanking(many, 3000), 0.88f);
  EXPECT_EQ(RankingSettlementHelper::RankText(7), "7");
  EXPECT_EQ(RankingSettlementHelper::RankText(0.25f), "0.25");
}

TEST(PeriodSettlement, PastWeekSettlesIntoMailsOnceAndResetsTheWeek) {
  // Last play on a Saturday, today the Monday after: last week's boards (missing in the store, so
  // the player with points is first on them).
  Settlement s(DateTime(2024, 3, 11, 10, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 9, 20, 0, 0));
  MusicModeInfo hard = s.scene.Hard(105, 2000, 900);
  PianoAlbumConfig::GetConfig(101)->SetChallengeWeekTime(4);
  // A counter that goes back to 0 together with the week's points.
  engine::SecurePrefs::SetInt("HPpurchaseTime", 3);
  s.Check();

  auto album = MailsOf(3);
  ASSERT_EQ(album.size(), 1u);
  EXPECT_EQ(album[0].chapterId, 101);
  EXPECT_EQ(album[0].ranking, (std::vector<std::string>{"1"}));
  // First place meets all six tiers, and their amounts are summed per item. For item 1001, tier 0
  // alone gives 200 of the 440.
  EXPECT_EQ(Sorted(*album[0].awards),
            Sorted({Award(AwardType::Currency, 1001, 440, 0), kCash(2200), Award(AwardType::Currency, 1003, 16, 0)}));
  auto songs = MailsOf(1);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0].levelId, (std::vector<int32_t>{105}));
  EXPECT_EQ(songs[0].ranking, (std::vector<std::string>{"1"}));
  EXPECT_EQ(songs[0].time, DateTime(2024, 3, 11));
  for (int tier = 0; tier < 6; ++tier) EXPECT_EQ(engine::SecurePrefs::GetInt("1010001" + std::to_string(tier)), 1);
  // The week's points and stars are cleared, but the best score stays because the all-time boards
  // rank by it.
  EXPECT_EQ(hard.weekPoint(), 0);
  EXPECT_EQ(hard.weekStars(), 0);
  EXPECT_EQ(hard.score(), 2000);
  EXPECT_EQ(PianoAlbumConfig::GetConfig(101)->ChallengeWeekTime(), 0);
  EXPECT_EQ(engine::SecurePrefs::GetInt("HPpurchaseTime"), 0);
  // March 11 is itself a fourteen-day boundary, and that period is left to the day after, so the
  // all-time mails stay away here.
  EXPECT_TRUE(MailsOf(2).empty());
  EXPECT_TRUE(MailsOf(4).empty());

  // Every later check before the next pause (the hard-mode results call it) settles nothing again.
  hard.SetWeekPoint(500);
  engine::SecurePrefs::SetInt("HPpurchaseTime", 2);
  s.Check();
  s.Check();
  EXPECT_EQ(MailsOf(3).size(), 1u);
  EXPECT_EQ(MailsOf(1).size(), 1u);
  EXPECT_EQ(hard.weekPoint(), 500);
  EXPECT_EQ(engine::SecurePrefs::GetInt("HPpurchaseTime"), 2);
}

TEST(PeriodSettlement, WeekBeforeLastRanksAgainstTheStoredBoard) {
  // Monday to the Monday fourteen days later: two weeks.
  Settlement s(DateTime(2024, 3, 25, 9, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 11, 9, 0, 0));
  // The 1000 week points are what is ranked: 5000 and 4000 are ahead and 10 is behind, which makes
  // third place. The score of 3000 would give the same place.
  s.scene.Hard(105, 3000, 1000);
  LevelBillboard board;
  board.Billboard = {LevelRow("best", 5000), LevelRow("next", 4000), LevelRow("low", 10)};
  WriteGzip(s.scene.store() / "Quillmere/WeekBeforeLast/Level/105/billboard", ToJson(board));
  s.Check();
  auto songs = MailsOf(1);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0].ranking, (std::vector<std::string>{"3"}));
  // Rank 3: tiers 5..1 met, tier 0 not.
  EXPECT_EQ(Sorted(*songs[0].awards),
            Sorted({Award(AwardType::Currency, 1001, 120, 0), kCash(1100), Award(AwardType::Currency, 1003, 3, 0)}));
  // Still the three stored rows: ranking the player adds no row to the board.
  EXPECT_EQ(s.m->levelWeekBoardDataByWeekBeforeLast.Billboard.size(), 3u);
}

TEST(PeriodSettlement, ThreeWeeksAndMoreOnlyResetTheWeek) {
  // Calendar weeks count, not elapsed days. Sunday March 10 belongs to the week of March 4 and
  // Tuesday March 26 to that of March 25, so sixteen days span three weeks.
  Settlement s(DateTime(2024, 3, 26, 9, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 10, 9, 0, 0));
  MusicModeInfo hard = s.scene.Hard(105, 0, 800);
  PianoAlbumConfig::GetConfig(101)->SetChallengeWeekTime(2);
  s.Check();
  EXPECT_TRUE(MailsOf(1).empty());
  EXPECT_TRUE(MailsOf(3).empty());
  EXPECT_EQ(hard.weekPoint(), 0);
  EXPECT_EQ(PianoAlbumConfig::GetConfig(101)->ChallengeWeekTime(), 0);
  EXPECT_FALSE(std::filesystem::exists(s.scene.cache("singleRankingList", 105, "Week", "ThisWeek")));
}

// The boundaries here are March 11 and March 25. A period settles when a boundary day is on or
// after the last play and strictly before today. So March 12 to March 25 settles nothing, while
// March 12 to March 26 does.
TEST(PeriodSettlement, FourteenDayPeriodsSettleTheAllTimeBoardsFromTheDayAfterTheBoundary) {
  struct Case {
    DateTime last, today;
    bool settles;
  } cases[] = {
      {DateTime(2024, 3, 10, 12, 0, 0), DateTime(2024, 3, 11, 12, 0, 0, DateTimeKind::Utc), false},
      {DateTime(2024, 3, 10, 12, 0, 0), DateTime(2024, 3, 12, 0, 30, 0, DateTimeKind::Utc), true},
      // A check on the boundary day leaves the period it closes to the day after: a player who plays
      // every day is settled too.
      {DateTime(2024, 3, 11, 12, 0, 0), DateTime(2024, 3, 11, 23, 0, 0, DateTimeKind::Utc), false},
      {DateTime(2024, 3, 11, 12, 0, 0), DateTime(2024, 3, 12, 0, 30, 0, DateTimeKind::Utc), true},
      {DateTime(2024, 3, 11, 12, 0, 0), DateTime(2024, 3, 25, 12, 0, 0, DateTimeKind::Utc), true},
      {DateTime(2024, 3, 12, 12, 0, 0), DateTime(2024, 3, 25, 12, 0, 0, DateTimeKind::Utc), false},
      {DateTime(2024, 3, 12, 12, 0, 0), DateTime(2024, 3, 26, 8, 0, 0, DateTimeKind::Utc), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last.ToInvariantString() + " -> " + c.today.ToInvariantString());
    Settlement s(c.today, c.last);
    // No week points, so the weekly boards have nothing to settle; the score of 2500 is what the
    // all-time board ranks.
    s.scene.Hard(105, 2500, 0);
    s.Check();
    EXPECT_EQ(MailsOf(2).size(), c.settles ? 1u : 0u);
    EXPECT_EQ(MailsOf(4).empty(), true);  // the album's normal records have no points
    if (c.settles) {
      auto songs = MailsOf(2);
      EXPECT_EQ(songs[0].levelId, (std::vector<int32_t>{105}));
    }
  }
}

TEST(PeriodSettlement, ANewWeeksResultBeforeTheBoardArrivesIsKeptAndAFailedLoadSettlesNothing) {
  Settlement s(DateTime(2024, 3, 11, 10, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 9, 20, 0, 0));
  MusicModeInfo song = s.scene.Hard(105, 2000, 900);
  MusicModeInfo broken = s.scene.Hard(106, 2000, 700);
  // Level 106's past board is a damaged copy: its load fails.
  const std::string bad = s.scene.cache("singleRankingList", 106, "Week", "LastWeek");
  std::filesystem::create_directories(std::filesystem::path(bad).parent_path());
  std::ofstream(bad) << "not gzip";
  // Marks the damaged copy as freshly fetched, so the load reads it instead of asking the store.
  RankingManager::NoteBoardFetched(bad);
  s.m->CheckWeekPoints();  // level 105's board is still on its way
  // The points are cleared inside the call, before the board arrives. Clearing them on arrival
  // would wipe the 1500 set next.
  EXPECT_EQ(song.weekPoint(), 0);
  song.SetWeekPoint(1500);  // a result of the new week comes first
  s.scene.Settle();
  EXPECT_EQ(song.weekPoint(), 1500);
  EXPECT_EQ(broken.weekPoint(), 700);  // not settled, so kept
  auto songs = MailsOf(1);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0].levelId, (std::vector<int32_t>{105}));
}
