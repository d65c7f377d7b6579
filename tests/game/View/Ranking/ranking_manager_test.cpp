/*
 * Drives the ranking manager through rival generation, placement of the player, rank estimates,
 * board loading and uploads. Most tests share a fixture that sets up a scene, starts the cloud
 * tool and seeds the manager's random draws. A board is loaded from a cached copy or the store,
 * then rivals and the player's row are merged in, and the list is cut to thirty rows. The rank
 * queries read the player's index and record left by that placement. A fresh cached board is
 * handled inside the call, whereas downloads and uploads need the scene to settle before their
 * results are checked.
 */
#include <gtest/gtest.h>

#include "Base/AppManager.h"
#include "Base/MyCloudTool.h"
#include "Config/ConstConfig.h"
#include "Config/RankRobotInfoConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "View/Ranking/RankingBoards.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "game/View/Ranking/ranking_support.h"

using namespace rankingtest;

namespace {

// The interval holds the two percentages between which a rival's result is drawn. Its length is
// not checked here, which lets a test pass an unusable one.
RankRobotRuleConfig Rule(int id, int num, std::vector<int> interval) {
  RankRobotRuleConfig r;
  r.id = id;
  r.robot_num = num;
  r.randomscores_interval = std::move(interval);
  return r;
}

RankRobotInfoConfig Who(int id, const std::string& name) {
  RankRobotInfoConfig r;
  r.id = id;
  r.robot_name = name;
  r.country = "DE";
  r.head = "8003";
  return r;
}

// Both ends are included: 1001 to 1005 gives five identities.
std::vector<RankRobotInfoConfig> Identities(int from, int to) {
  std::vector<RankRobotInfoConfig> rows;
  for (int id = from; id <= to; ++id) rows.push_back(Who(id, "Rival" + std::to_string(id)));
  return rows;
}

// Looks at the recent log entries, so a test that expects an exact count clears the log first.
int ErrorLines(const std::string& needle) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error && e.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(RivalRecords, DrawnPercentMakesTheRecord) {
  // The cases sit on both sides of each threshold: stars change at 30, 60 and 90 percent, and
  // achievement at 90 and 100.
  struct Case {
    int b, achievement, stars, point;
  } songs[] = {{100, 2, 3, 3000}, {90, 1, 3, 2700}, {89, 0, 2, 2670}, {60, 0, 2, 1800},
               {59, 0, 1, 1770},  {30, 0, 1, 900},  {29, 0, 0, 870},  {0, 0, 0, 0}};
  for (const Case& c : songs) {
    SCOPED_TRACE(c.b);
    LevelInfo v = RankingBoards::LevelRivalRecord(c.b, 3000);
    EXPECT_EQ(v.Achievement, c.achievement);
    EXPECT_EQ(v.Stars, c.stars);
    EXPECT_EQ(v.Point, c.point);
    EXPECT_EQ(v.ItemFlag, 0);
  }
  // 89 × 333 is 29637, which integer division by 100 turns into 296.
  EXPECT_EQ(RankingBoards::LevelRivalRecord(89, 333).Point, 89 * 333 / 100);  // truncated
  AlbumInfo top = RankingBoards::AlbumRivalRecord(100, 3000);
  EXPECT_EQ(top.Achievement, 2);
  EXPECT_EQ(top.Stars, 16);
  EXPECT_EQ(top.Point, 6 * 3000);
  // Stars are 95 percent of 16, 15.2 cut to 15. Points are multiplied out before the single
  // division: 95 × 333 × 6 / 100 gives 1898, where truncating per song first would give 6 × 316 =
  // 1896.
  AlbumInfo mid = RankingBoards::AlbumRivalRecord(95, 333);
  EXPECT_EQ(mid.Achievement, 1);
  EXPECT_EQ(mid.Stars, 15);
  EXPECT_EQ(mid.Point, 95 * 333 * 6 / 100);
}

TEST(RivalRecords, EstimateBeyondTheListedRows) {
  struct Case {
    int point, spread;
    double share;
  } cases[] = {{3000, 12, 0.88},  {1500, 12, 0.94}, {12500, 12, 0.5}, {25000, 12, 0.0},
               {30000, 12, -0.2}, {1000, 2, 0.993}, {0, 12, -1},      {1, 12, 1.0},
               {12, 12, 1.0},     {1, 2, 1.0},      {74, 2, 1.0},     {75, 2, 0.999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " / " + std::to_string(c.spread));
    EXPECT_NEAR(RankingManager::SelfRankingCalculate(c.point, c.spread), c.share, 1e-12);
  }
}

struct RankingManagerTest : ::testing::Test {
  // Member order matters: the scene has to exist before the manager is made in the next
  // initializer.
  RankingScene scene;
  RankingManager& m = engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
  void SetUp() override {
    MyCloudTool::Instance().Init();
    // A fixed seed makes the drawn rivals repeatable from run to run.
    m.Random().seed(7);
  }
};

TEST_F(RankingManagerTest, RivalsComeFromTheRuleAndIdentityTablesAndKeepTheirFirstRecord) {
  RankRobotRuleConfig::UseRows({Rule(1, 3, {60, 100}), Rule(2, 2, {30, 60})});
  RankRobotInfoConfig::UseRows(Identities(1001, 1005));
  auto rows = m.CreateLevelRobots(105);
  std::vector<std::string> ids;
  for (auto& r : rows) ids.push_back(r.userInfo->UserID);
  // An id joins the rival's position within its rule and its identity's id. The position restarts
  // with each rule while the identities run on, so rule 2 begins with Robot-0-1004.
  EXPECT_EQ(ids,
            (std::vector<std::string>{"Robot-0-1001", "Robot-1-1002", "Robot-2-1003", "Robot-0-1004", "Robot-1-1005"}));
  EXPECT_EQ(rows[3].userInfo->UserName, "Rival1004");
  EXPECT_EQ(rows[3].userInfo->Country, "DE");
  EXPECT_EQ(rows[3].userInfo->Head, "8003");
  const int k = ConstConfig::GetInt("108");
  for (size_t i = 0; i < rows.size(); ++i) {
    // The first three rows come from rule 1 with 60 to 100 percent, the last two from rule 2 with
    // 30 to 60. The bounds use the same integer division as the records.
    const int lo = i < 3 ? 60 : 30, hi = i < 3 ? 100 : 60;
    EXPECT_GE(rows[i].SongInfo->Point, k * lo / 100);
    EXPECT_LE(rows[i].SongInfo->Point, k * hi / 100);
  }

  // Stored with the week board; the next load finds each rival again, even under other rules.
  m.CreateRobotsLevelWeekData(105);
  // From here the stored week rows are the reference that the total list is compared with.
  rows = m.levelWeekBillboardData.Billboard;
  ASSERT_TRUE(engine::SecurePrefs::HasKey("RobotDataLevelInfoWeek105"));
  std::vector<int> first;
  for (auto& r : m.levelWeekBillboardData.Billboard) first.push_back(r.SongInfo->Point);
  // Reverse iterators make this a check for descending points.
  EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend()));
  // An interval of 0 to 0 could only draw zero points, so a match with the earlier points below
  // shows that the stored record was reused. Rule 2 now asks for one rival, which leaves four in
  // the list.
  RankRobotRuleConfig::UseRows({Rule(1, 3, {0, 0}), Rule(2, 1, {0, 0})});  // Robot-1-1005 dropped
  m.levelTotalBillboardData = LevelBillboard();
  m.CreateRobotsLevelTotalData(105);
  auto total = m.levelTotalBillboardData.Billboard;
  ASSERT_EQ(total.size(), 4u);
  for (auto& r : total) {
    auto same =
        std::find_if(rows.begin(), rows.end(), [&](auto& x) { return x.userInfo->UserID == r.userInfo->UserID; });
    ASSERT_NE(same, rows.end());
    EXPECT_EQ(r.SongInfo->Point, same->SongInfo->Point) << r.userInfo->UserID;
  }
  // The week list, looked at first, wins over the total list; the total list lost the dropped rival.
  EXPECT_EQ(ReadLevelRows(engine::SecurePrefs::GetString("RobotDataLevelInfoTotal105")).size(), 4u);
}

TEST_F(RankingManagerTest, RivalRulesTheTablesCannotServeAreLeftOut) {
  // Rule 2 has its interval the wrong way round on purpose: the ends are accepted in either order,
  // and the points below lie between 40 and 70 percent.
  RankRobotRuleConfig::UseRows({Rule(1, 2, {50}), Rule(2, 2, {70, 40})});
  RankRobotInfoConfig::UseRows(Identities(1001, 1003));  // 1004 missing
  engine::Log::Clear();
  auto rows = m.CreateAlbumRobots(101);
  ASSERT_EQ(rows.size(), 1u);  // rule 1 has one interval value; 1004 has no identity
  // Rule 1 is skipped but still uses up its two identities, 1001 and 1002. Rule 2 therefore starts
  // at 1003, and its second rival would need the missing 1004.
  EXPECT_EQ(rows[0].userInfo->UserID, "Robot-0-1003");
  const int k = ConstConfig::GetInt("108");
  EXPECT_GE(rows[0].albumInfo->Point, 40 * k * 6 / 100);
  EXPECT_LE(rows[0].albumInfo->Point, 70 * k * 6 / 100);
  EXPECT_EQ(ErrorLines("rival rule 1"), 1);
}

TEST_F(RankingManagerTest, PlayerRowPlacementAndTheThirtyRowCut) {
  RankRobotRuleConfig::UseRows({});
  const std::string self = engine::Device::deviceUniqueIdentifier();
  struct Case {
    const char* name;
    int rivalsAbove;
    int rivalsBelow;
    int own;
    int index;
    size_t rows;
  } cases[] = {
      {"no points", 5, 0, 0, -1, 5},    {"29 above", 29, 0, 100, 29, 30},      {"30 above", 30, 0, 100, 30, 30},
      {"first", 0, 40, 1000000, 0, 30}, {"middle of 40", 10, 30, 100, 10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Hard(105, 0, c.own);
    LevelBillboard board;
    // Rivals above have 5000 points and downwards, those below 50 and downwards, so an own total
    // of 100 falls between the two groups.
    for (int i = 0; i < c.rivalsAbove; ++i) board.Billboard.push_back(LevelRow("a" + std::to_string(i), 5000 - i));
    for (int i = 0; i < c.rivalsBelow; ++i) board.Billboard.push_back(LevelRow("b" + std::to_string(i), 50 - i));
    board.Billboard.push_back(LevelRow(self, 7));  // an old row of the player is replaced
    m.levelWeekBillboardData = board;
    // Placement comes before the cut: the index has to be found in the full list, and the player's
    // row counts towards the thirty.
    m.InitRankInfoToLevelWeekList(105);
    m.DeleteLevelWeekMore30();
    EXPECT_EQ(m.selfLevelWeekDataIndex, c.index);
    EXPECT_EQ(m.GetSingleWeekRankInfoCount(), static_cast<int>(c.rows));
    int mine = 0;
    for (auto& r : m.levelWeekBillboardData.Billboard) mine += r.userInfo->UserID == self;
    // One row at most, even though an old one was on the board. Without points the old row is
    // removed and no new one goes in.
    EXPECT_EQ(mine, c.index >= 0 && c.index < 30 ? 1 : 0);
    if (c.index >= 0 && c.index < 30) {
      // The row is the player's own record object.
      EXPECT_EQ(m.GetWeekSingleRankLevelInfo(c.index), m.selfLevelWeekData);
      EXPECT_EQ(m.GetWeekSingleRankUserInfo(c.index), m.selfUserInfo);
    }
  }
  // Equal points: the player goes after the rival.
  scene.Hard(105, 0, 300);
  m.levelWeekBillboardData.Billboard = {LevelRow("x", 400), LevelRow("y", 300), LevelRow("z", 200)};
  m.InitRankInfoToLevelWeekList(105);
  // The rival y also has 300 points and keeps index 1, so the player gets index 2.
  EXPECT_EQ(m.selfLevelWeekDataIndex, 2);
  EXPECT_EQ(m.GetWeekSingleRankUserInfo(1)->UserID, "y");
  // An index outside the list, too high or negative, gives null instead of reading past the rows.
  EXPECT_EQ(m.GetWeekSingleRankLevelInfo(99), nullptr);
  EXPECT_EQ(m.GetWeekSingleRankLevelInfo(-1), nullptr);
}

TEST_F(RankingManagerTest, RanksFromThePlacedBoards) {
  m.selfAlbumWeekDataIndex = 4;
  m.selfAlbumWeekData = std::make_shared<AlbumInfo>();
  m.selfAlbumWeekData->Point = 3000;
  // Place is index plus one while the index is within the thirty rows. Index 30 switches to the
  // estimate, and -1 without points means no rank.
  EXPECT_FLOAT_EQ(m.GetRanking(1010001), 5);
  m.selfAlbumWeekDataIndex = 30;
  EXPECT_FLOAT_EQ(m.GetRanking(1010001), 0.88f);
  m.selfAlbumWeekDataIndex = -1;
  m.selfAlbumWeekData->Point = 0;
  EXPECT_FLOAT_EQ(m.GetRanking(1010001), -1);
  // A song total board estimates from the total record with spread 2.
  m.selfLevelTotalDataIndex = 40;
  m.selfLevelTotalData = std::make_shared<LevelInfo>();
  m.selfLevelTotalData->Point = 1000;
  m.selfLevelWeekData = std::make_shared<LevelInfo>();
  // A different week record shows which one is read: 3000 points at spread 2 would give 0.98,
  // while the total's 1000 give 0.993.
  m.selfLevelWeekData->Point = 3000;
  EXPECT_FLOAT_EQ(m.GetRanking(1011052), 0.993f);

  struct Case {
    float rank;
    std::vector<float> met;
  } cases[] = {{5, {5, 15, 30, 0.1f, 0.3f}}, {0.25f, {0.3f}}, {-1, {}}, {1, {1, 5, 15, 30, 0.1f, 0.3f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    // The rank comes from the album week board: place = index + 1 or the estimate.
    if (c.rank >= 1) {
      m.selfAlbumWeekDataIndex = static_cast<int>(c.rank) - 1;
    } else if (c.rank > 0) {
      m.selfAlbumWeekDataIndex = 30;
      m.selfAlbumWeekData->Point = 18750;  // (100 - 6 × 12 - 3) %
    } else {
      m.selfAlbumWeekDataIndex = -1;
      m.selfAlbumWeekData->Point = 0;
    }
    // Confirms the index and points set above really produce this rank before the lines are tried
    // against it.
    ASSERT_FLOAT_EQ(m.GetRanking(1010001), c.rank);
    for (float line : {1.0f, 5.0f, 15.0f, 30.0f, 0.1f, 0.3f}) {
      // Exact comparison of floats works because both lists are written with the same literals.
      const bool expected = std::find(c.met.begin(), c.met.end(), line) != c.met.end();
      EXPECT_EQ(m.CheckRanking(1010001, line), expected) << "line " << line;
    }
  }
}

TEST_F(RankingManagerTest, CachedBoardsLoadInsideTheCallWithRivalsAndThePlayer) {
  // The percentages are low so that the rivals stay under the player's 900 points; the index of 1
  // expected below depends on that.
  RankRobotRuleConfig::UseRows({Rule(1, 3, {10, 20})});
  RankRobotInfoConfig::UseRows(Identities(1001, 1003));
  scene.Hard(105, 2500, 900);
  LevelBillboard week;
  week.Billboard = {LevelRow("friend", 5000), LevelRow("other", 800)};
  CacheBoard(scene.cache("singleRankingList", 105, "Week", "ThisWeek"), ToJson(week));
  int called = 0;
  m.DownloadSingleRankingList(105, PianoRankType::Week, WhichWeek::ThisWeek, [&](int id, LevelBillboard& b) {
    ++called;
    EXPECT_EQ(id, 105);
    EXPECT_EQ(b.Billboard.size(), 2u);  // before the rivals and the player's row
  });
  // Checked without settling the scene: a fresh cached copy is read and its callback run before
  // the call returns.
  EXPECT_EQ(called, 1);
  ASSERT_EQ(m.GetSingleWeekRankInfoCount(), 6);  // 2 + 3 rivals + the player
  EXPECT_EQ(m.GetWeekSingleRankUserInfo(0)->UserID, "friend");
  EXPECT_EQ(m.selfLevelWeekDataIndex, 1);
  EXPECT_EQ(m.GetWeekSingleRankLevelInfo(1)->Point, 900);
}

TEST_F(RankingManagerTest, MissingBoardsShowRivalsAndThePlayerAndBrokenFilesChangeNothing) {
  RankRobotRuleConfig::UseRows({Rule(1, 2, {10, 20})});
  RankRobotInfoConfig::UseRows(Identities(1001, 1002));
  scene.Hard(201, 700, 300);
  engine::Log::Clear();
  int called = 0;
  m.DownloadThisWeekData(201);  // album 102's boards and the song's, none in the store
  m.DownloadSingleRankingList(201, PianoRankType::Total, WhichWeek::ThisWeek, [&](int, LevelBillboard&) { ++called; });
  scene.Settle();
  // A board missing from the store still runs the callback, since the list is then built from the
  // rivals and the player alone.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(m.GetSingleTotalRankInfoCount(), 3);
  EXPECT_EQ(m.GetSingleWeekRankInfoCount(), 3);
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("102"), 3);  // the week's points count for the album too
  EXPECT_GE(m.selfAlbumWeekDataIndex, 0);
  EXPECT_EQ(m.GetAlbumTotalRankInfoCount("102"), 2);  // the album's best scores are normal-mode ones
  EXPECT_EQ(m.selfAlbumTotalDataIndex, -1);
  // A failed download leaves no file behind that a later load could take for a board.
  EXPECT_FALSE(std::filesystem::exists(scene.cache("singleRankingList", 201, "Week", "ThisWeek")));
  EXPECT_EQ(ErrorLines("错误："), 5);  // one per missing object

  // A cached file that is not gzip data, or gzip of no board: an error, the boards stay, no action.
  const auto before = m.GetSingleWeekRankInfoCount();
  // The directories have to be made by hand, because an output stream does not create them and the
  // write would fail silently.
  std::filesystem::create_directories(
      std::filesystem::path(scene.cache("singleRankingList", 201, "Week", "ThisWeek")).parent_path());
  std::ofstream(scene.cache("singleRankingList", 201, "Week", "ThisWeek")) << "plain text";
  RankingManager::NoteBoardFetched(scene.cache("singleRankingList", 201, "Week", "ThisWeek"));
  // Valid gzip around JSON that breaks off, so this copy unpacks and then fails to parse, whereas
  // the plain text fails at unpacking.
  CacheBoard(scene.cache("singleRankingList", 201, "Total", "ThisWeek"), "{\"Billboard\":[");
  engine::Log::Clear();
  called = 0;
  auto count = [&](int, LevelBillboard&) { ++called; };
  m.DownloadSingleRankingList(201, PianoRankType::Week, WhichWeek::ThisWeek, count);
  m.DownloadSingleRankingList(201, PianoRankType::Total, WhichWeek::ThisWeek, count);
  // Unlike a missing board, an unreadable copy does not run the callback, and each one logs its
  // own error.
  EXPECT_EQ(called, 0);
  EXPECT_EQ(ErrorLines("leaderboard board not loaded"), 2);
  EXPECT_EQ(m.GetSingleWeekRankInfoCount(), before);
}

TEST_F(RankingManagerTest, DownloadedBoardsAreCachedAndNotFetchedAgain) {
  RankRobotRuleConfig::UseRows({});
  AlbumBillboard board;
  board.Billboard = {AlbumRow("p1", 900), AlbumRow("p2", 100)};
  WriteGzip(scene.store() / "Quillmere/ThisWeek/Album/101/billboard", ToJson(board));
  m.DownloadAlbumData(101, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  scene.Settle();
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("101"), 2);
  EXPECT_TRUE(std::filesystem::exists(scene.cache("albumRankingList", 101, "Week", "ThisWeek")));
  // The store's board changes; the cached copy serves for an hour, then the new one is fetched.
  board.Billboard.push_back(AlbumRow("p3", 50));
  WriteGzip(scene.store() / "Quillmere/ThisWeek/Album/101/billboard", ToJson(board));
  m.DownloadAlbumData(101, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  // Two rows, not three, and no settling: the cached copy answered although the store had already
  // changed.
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("101"), 2);
  scene.AdvanceTo(engine::DateTime(2024, 3, 6, 11, 0, 1, engine::DateTimeKind::Utc));
  m.DownloadAlbumData(101, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  scene.Settle();
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("101"), 3);
  // Gone from the store an hour later: the copy serves again.
  std::filesystem::remove(scene.store() / "Quillmere/ThisWeek/Album/101/billboard");
  // Over an hour after the copy was renewed at 11:00:01, so a new fetch is tried. When it fails,
  // the three-row copy is kept.
  scene.AdvanceTo(engine::DateTime(2024, 3, 6, 12, 0, 2, engine::DateTimeKind::Utc));
  m.DownloadAlbumData(101, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  scene.Settle();
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("101"), 3);
  // A copy from last week is another week's board: dropped, and the store has none.
  scene.AdvanceTo(engine::DateTime(2024, 3, 11, 9, 0, 0, engine::DateTimeKind::Utc));
  m.DownloadAlbumData(101, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  scene.Settle();
  EXPECT_EQ(m.GetAlbumWeekRankInfoCount("101"), 0);
  EXPECT_FALSE(std::filesystem::exists(scene.cache("albumRankingList", 101, "Week", "ThisWeek")));
}

TEST_F(RankingManagerTest, UploadsWriteTheRecordsAndLandUnderTheirKeys) {
  scene.Hard(105, 2400, 1200, 2);
  // The week's and the total upload of a song write the same local file, so their order decides
  // what it holds afterwards: the total's 2400 points. The store keeps them apart under Week and
  // Total.
  m.UploadSingle(105, PianoRankType::Week);
  m.UploadSingle(105, PianoRankType::Total);
  m.UploadAlbum("101", PianoRankType::Total);
  AppManager::set_UserName("Pianist");
  m.UploadUserInfo();
  m.UploadSingle(999, PianoRankType::Week);  // no such song: nothing written or sent
  scene.Settle();
  const std::string uid = engine::Device::deviceUniqueIdentifier();
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    // Reads to the end of the stream; a file that doesn't exist gives an empty string, which fails
    // the comparisons below.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(scene.data / "single_105_info.json"),
            "{\"ItemFlag\":0,\"Achievement\":0,\"Stars\":2,\"Point\":2400}\n");
  // The key carries the day without leading zeros, the level, the board type and the player's id,
  // so a second upload on the same day lands on the same key.
  EXPECT_EQ(read(scene.store() / ("Quillmere/2024/3/6/level/105/Week/" + uid + ".json")),
            "{\"ItemFlag\":0,\"Achievement\":0,\"Stars\":2,\"Point\":1200}\n");
  EXPECT_EQ(read(scene.store() / ("Quillmere/2024/3/6/level/105/Total/" + uid + ".json")),
            "{\"ItemFlag\":0,\"Achievement\":0,\"Stars\":2,\"Point\":2400}\n");
  EXPECT_TRUE(std::filesystem::exists(scene.store() / ("Quillmere/2024/3/6/album/101/Total/" + uid + ".json")));
  EXPECT_TRUE(std::filesystem::exists(scene.data / "album_101_info.json"));
  const std::string user = read(scene.store() / ("Quillmere/2024/3/6/User/" + uid + ".json"));
  EXPECT_EQ(user, "{\"UserID\":\"" + uid +
                      "\",\"UserName\":\"Pianist\",\"Country\":\"\",\"Head\":\"8007\",\"IsVIP\":false}\n");
  EXPECT_FALSE(std::filesystem::exists(scene.data / "single_999_info.json"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("date_last_uploaded_single_105"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("date_last_uploaded_album_101"));
}

TEST_F(RankingManagerTest, ProfileChangesRefreshAndUploadTheIdentityWhileTheServiceRuns) {
  // The manager isn't called here: setting the profile value is enough to refresh its identity and
  // start the upload.
  AppManager::set_UserCountry("FR");
  scene.Settle();
  EXPECT_EQ(m.SelfUserInfo()->Country, "FR");
  const std::string uid = engine::Device::deviceUniqueIdentifier();
  EXPECT_TRUE(std::filesystem::exists(scene.store() / ("Quillmere/2024/3/6/User/" + uid + ".json")));
  AppManager::set_UserAvatar(8003);
  // The identity changes inside the setter, so no settling is needed to see it; the numeric avatar
  // is kept as text.
  EXPECT_EQ(m.SelfUserInfo()->Head, "8003");
}
