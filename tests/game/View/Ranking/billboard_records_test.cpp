/*
 * Checks the leaderboard records as JSON text in both directions, along with the board date, the
 * period names and the MD5 helper. The writers are held to exact text and compared with the JSON
 * library's own output. The readers are fed missing, unknown, repeated and wrong values, to fix
 * which ones fall back to defaults and which throw. Records are mostly built in memory, and the
 * one test that depends on the current time fixes the shared clock and releases it afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AppManager.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"

using namespace QuillmereBillboard;
using engine::DateTime;
using engine::DateTimeKind;

// Whole texts are compared, so property names, their order and the lack of spaces all count. The
// order differs between records: LevelInfo writes Achievement, Stars, Point, while AlbumInfo
// writes Stars, Point, Achievement, which is also the order of its braces initialiser.
TEST(BillboardRecords, JsonPropertiesInDeclarationOrder) {
  UserInfo user{"dev-1", "Player-dev1", "CN", "8007", false};
  EXPECT_EQ(ToJson(user), R"({"UserID":"dev-1","UserName":"Player-dev1","Country":"CN","Head":"8007","IsVIP":false})");
  LevelInfo level;
  level.Achievement = 2;
  level.Stars = 3;
  level.Point = 12345;
  EXPECT_EQ(ToJson(level), R"({"ItemFlag":0,"Achievement":2,"Stars":3,"Point":12345})");
  AlbumInfo album{7, 900, 1};
  EXPECT_EQ(ToJson(album), R"({"Stars":7,"Point":900,"Achievement":1})");

  LevelBillboard board;
  board.Date = "2024-03-05 01:05:09";
  // A new row already owns a user and a song record, so the values are assigned through its
  // pointers.
  LevelBillboardData row;
  *row.userInfo = user;
  *row.SongInfo = level;
  board.Billboard.push_back(row);
  EXPECT_EQ(ToJson(board),
            R"({"Date":"2024-03-05 01:05:09","Billboard":[{"UserInfo":{"UserID":"dev-1","UserName":"Player-dev1",)"
            R"("Country":"CN","Head":"8007","IsVIP":false},"SongInfo":{"ItemFlag":0,"Achievement":2,"Stars":3,)"
            R"("Point":12345}}]})");
}

// The text carries no morning or afternoon mark: 13:05:09 becomes 01:05:09 and half past midnight
// becomes 12:30:00. Two times twelve hours apart on one day therefore give the same text, and
// board dates cannot be sorted or turned back into exact times.
TEST(BillboardRecords, BoardDateUsesTheTwelveHourClock) {
  EXPECT_EQ(BoardDate(DateTime(2024, 3, 5, 13, 5, 9, DateTimeKind::Utc)), "2024-03-05 01:05:09");
  EXPECT_EQ(BoardDate(DateTime(2024, 3, 5, 0, 30, 0, DateTimeKind::Utc)), "2024-03-05 12:30:00");
  EXPECT_EQ(BoardDate(DateTime(2024, 12, 31, 12, 0, 0, DateTimeKind::Utc)), "2024-12-31 12:00:00");
  // A board made from rows is dated by the shared clock.
  engine::Engine eng;
  // The constructor below reads the clock itself, so the time has to be fixed before the board is
  // made.
  engine::WallClock::Fix(DateTime(2024, 3, 5, 13, 5, 9, DateTimeKind::Utc));
  AlbumBillboard made(std::vector<AlbumBillboardData>(2));
  EXPECT_EQ(made.Date, "2024-03-05 01:05:09");
  EXPECT_EQ(made.Billboard.size(), 2u);
  engine::WallClock::Release();
}

TEST(BillboardRecords, ReadersKeepDefaultsAndIgnoreUnknownProperties) {
  // The first row lacks most user properties and the second has no UserInfo at all. Both must
  // still end up with a user record holding defaults, so callers can follow the pointer.
  LevelBillboard b =
      ReadLevelBillboard(R"({"Date":"d","Extra":[1,2],"Billboard":[{"UserInfo":{"UserID":"u","Head":"8001","Other":1},)"
                         R"("SongInfo":{"Point":50}},{"SongInfo":{"Stars":2}}]})");
  ASSERT_EQ(b.Billboard.size(), 2u);
  EXPECT_EQ(b.Billboard[0].userInfo->UserID, "u");
  EXPECT_EQ(b.Billboard[0].userInfo->Head, "8001");
  EXPECT_EQ(b.Billboard[0].userInfo->UserName, "");
  EXPECT_EQ(b.Billboard[0].SongInfo->Point, 50);
  EXPECT_EQ(b.Billboard[1].SongInfo->Stars, 2);
  EXPECT_EQ(b.Billboard[1].userInfo->UserID, "");

  // No row list, or no board at all: a board without rows.
  for (const char* text : {"{}", "null", R"({"Date":"x"})", R"({"Billboard":null})"}) {
    SCOPED_TRACE(text);
    // null is accepted for the whole board and for its row list, but a null row inside the list is
    // an error, as the table of wrong texts further down shows.
    EXPECT_TRUE(ReadAlbumBillboard(text).Billboard.empty());
  }
  AlbumBillboard a = ReadAlbumBillboard(R"({"Billboard":[{"AlbumInfo":{"Point":7,"Stars":1,"Achievement":2}}]})");
  ASSERT_EQ(a.Billboard.size(), 1u);
  EXPECT_EQ(a.Billboard[0].albumInfo->Point, 7);
  EXPECT_EQ(a.Billboard[0].albumInfo->Achievement, 2);

  // Not JSON, or values of the wrong kind: an error the loader reports.
  for (const char* text :
       {"not json", "[1,2]", R"({"Billboard":{}})", R"({"Billboard":[3]})",
        R"({"Billboard":[{"SongInfo":{"Point":"many"}}]})", R"({"Billboard":[{"SongInfo":{"Point":99999999999}}]})"}) {
    SCOPED_TRACE(text);
    // Syntax errors, wrong kinds and numbers too large for the field all arrive as
    // std::runtime_error. The JSON library's own exceptions do not derive from that type, so they
    // would not satisfy this check.
    EXPECT_THROW(ReadLevelBillboard(text), std::runtime_error);
  }
}

// A property counts only at its place in the layout. Taking Extra's Billboard of 5 would be an
// error, Meta's UserInfo would give the ID x, and the Point inside More would turn 9 into 3.
TEST(BillboardRecords, ReaderFollowsTheLayoutAndPassesOverUnknownValues) {
  // Names of the layout inside unknown properties are not the layout's.
  LevelBillboard b = ReadLevelBillboard(
      R"({"Extra":{"Billboard":5,"UserInfo":[1],"Date":{}},"Billboard":[{"Meta":{"UserInfo":{"UserID":"x"}},)"
      R"("UserInfo":{"UserID":"u","Tags":[{"Point":1},[null]],"UserName":"A \"q\" \\ \u00e9\n"},)"
      R"("SongInfo":{"Point":9,"More":{"Point":3}}},{}],"Date":"d","Tail":[[],{}]})");
  // Date stands after Billboard in this text, so the reader may not rely on the order of
  // properties.
  EXPECT_EQ(b.Date, "d");
  ASSERT_EQ(b.Billboard.size(), 2u);
  EXPECT_EQ(b.Billboard[0].userInfo->UserID, "u");
  EXPECT_EQ(b.Billboard[0].userInfo->UserName, "A \"q\" \\ \u00e9\n");
  EXPECT_EQ(b.Billboard[0].SongInfo->Point, 9);
  EXPECT_EQ(b.Billboard[1].SongInfo->Point, 0);
  // A repeated property counts as its last value; null keeps the default.
  b = ReadLevelBillboard(R"({"Billboard":[{"SongInfo":{"Point":5,"Point":7,"Stars":2,"Stars":null}}],"Date":null})");
  ASSERT_EQ(b.Billboard.size(), 1u);
  EXPECT_EQ(b.Billboard[0].SongInfo->Point, 7);
  // Stars is 2 and then null, and ends at 0: a later null puts the default back and does not leave
  // the earlier value standing.
  EXPECT_EQ(b.Billboard[0].SongInfo->Stars, 0);
  // The rows reader takes the bare list, without a board object around it.
  EXPECT_EQ(ReadLevelRows(R"([{"UserInfo":{"IsVIP":true}}])").at(0).userInfo->IsVIP, true);
  EXPECT_EQ(ReadAlbumInfo(R"({"Achievement":2,"Stars":16})").Stars, 16);
  EXPECT_EQ(ReadUserInfo(R"({"Country":"CN"})").Country, "CN");

  // Each wrong text gives its reason; text that is not JSON says so even after a wrong value.
  const std::pair<const char*, const char*> wrong[] = {
      {"[1,2]", "a board is not an object"},
      {R"({"Billboard":{}})", "Billboard is not a list"},
      {R"({"Billboard":[null]})", "a row is null"},
      {R"({"Billboard":[3]})", "a row is not an object"},
      {R"({"Billboard":[{"UserInfo":3}]})", "UserInfo is not an object"},
      {R"({"Billboard":[{"SongInfo":[]}]})", "SongInfo is not an object"},
      {R"({"Date":5})", "Date is not a text"},
      {R"({"Billboard":[{"SongInfo":{"Point":"many"}}]})", "Point is not a whole number"},
      {R"({"Billboard":[{"SongInfo":{"Point":1.5}}]})", "Point is not a whole number"},
      {R"({"Billboard":[{"SongInfo":{"Point":{}}}]})", "Point is not a whole number"},
      {R"({"Billboard":[{"SongInfo":{"Point":99999999999}}]})", "Point is out of range"},
      {R"({"Billboard":[{"UserInfo":{"IsVIP":1}}]})", "IsVIP is not true or false"},
      {R"({"Billboard":[{"UserInfo":{"Head":8001}}]})", "Head is not a text"},
      {R"({"Billboard":[3], "Date":)", "not JSON"},
      {R"({"Billboard":[]} x)", "not JSON"},
  };
  // The exact message is compared, so a reworded reason breaks this table. The entry with a row of
  // 3 and a cut-off Date must report bad JSON, so a wrong value cannot be reported until the rest
  // of the text has been checked.
  for (const auto& [text, why] : wrong) {
    SCOPED_TRACE(text);
    try {
      ReadLevelBillboard(text);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("leaderboard record: ") + why);
    }
  }
  // These readers are stricter than the board reader, which takes both an empty object and null as
  // a board without rows.
  EXPECT_THROW(ReadLevelRows("{}"), std::runtime_error);
  EXPECT_THROW(ReadUserInfo("null"), std::runtime_error);
  EXPECT_THROW(ReadLevelInfo("[]"), std::runtime_error);
}

TEST(BillboardRecords, TextsAreWrittenAsTheJsonLibraryWritesThem) {
  // Covers characters that need escaping, control characters, multi-byte UTF-8, the delete
  // character and an empty text.
  for (std::string name : {"plain", "q\"uote\\", "tab\tnew\nline\x01\x1f", "caf\xc3\xa9 \xe4\xb8\xad", "del\x7f", ""}) {
    SCOPED_TRACE(name);
    UserInfo user{name, "n", "", "8001", true};
    // ordered_json keeps the order of insertion. The plain json type sorts its keys and would put
    // Country first.
    nlohmann::ordered_json node{
        {"UserID", name}, {"UserName", "n"}, {"Country", ""}, {"Head", "8001"}, {"IsVIP", true}};
    EXPECT_EQ(ToJson(user), node.dump());
    EXPECT_EQ(ReadUserInfo(ToJson(user)).UserID, name);
  }
  // INT32_MIN has no positive counterpart in 32 bits, so a writer that negates the number before
  // taking its digits would fail here.
  LevelInfo extremes{INT32_MIN, INT32_MAX, -1, 0};
  EXPECT_EQ(ToJson(extremes), R"({"ItemFlag":-2147483648,"Achievement":2147483647,"Stars":-1,"Point":0})");
  // A row without its records, and text that is not UTF-8 (the library refuses to write it).
  LevelBillboardData bare;
  // Both records are pointers and may be null, which the writer must put down as null without
  // following them.
  bare.userInfo = nullptr;
  bare.SongInfo = nullptr;
  EXPECT_EQ(RowsToJson(std::vector<LevelBillboardData>{bare, bare}),
            R"([{"UserInfo":null,"SongInfo":null},{"UserInfo":null,"SongInfo":null}])");
  EXPECT_EQ(RowsToJson(std::vector<AlbumBillboardData>{}), "[]");
  // The byte 0xFF cannot occur in UTF-8. The check leaves the type of the exception open.
  EXPECT_ANY_THROW(ToJson(UserInfo{"\xff", "", "", "", false}));
}

// Each row sets one value in a different record, so swapped rows or a lost record would show.
TEST(BillboardRecords, RivalListsRoundTrip) {
  std::vector<LevelBillboardData> rows(2);
  rows[0].userInfo->UserID = "Robot-0-1001";
  rows[1].SongInfo->Point = 8000;
  auto back = ReadLevelRows(RowsToJson(rows));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].userInfo->UserID, "Robot-0-1001");
  EXPECT_EQ(back[1].SongInfo->Point, 8000);
}

TEST(BillboardRecords, PeriodNames) {
  // The names are C strings, so STREQ compares their characters where EXPECT_EQ would compare
  // addresses.
  EXPECT_STREQ(RankTypeName(PianoRankType::Week), "Week");
  EXPECT_STREQ(RankTypeName(PianoRankType::Total), "Total");
  EXPECT_STREQ(WhichWeekName(WhichWeek::ThisWeek), "ThisWeek");
  EXPECT_STREQ(WhichWeekName(WhichWeek::LastWeek), "LastWeek");
  EXPECT_STREQ(WhichWeekName(WhichWeek::WeekBeforeLast), "WeekBeforeLast");
  EXPECT_STREQ(RankInfoSaveKeyName(RankInfoSaveKey::rankingAvatar), "rankingAvatar");
}

#include "View/Ranking/MD5Tool.h"

TEST(BillboardRecords, Md5DigestsOfBytesAndFiles) {
  const std::string abc = "abc";
  // The bytes must be passed as a span: the overload taking a std::string treats it as a file
  // path, so passing abc directly would look for a file of that name.
  EXPECT_EQ(MD5Tool::GetMD5Hash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
            "900150983cd24fb0d6963f7d28e17f72");
  // An empty span has a null data pointer and length zero, and still has a digest.
  EXPECT_EQ(MD5Tool::GetMD5Hash(std::span<const uint8_t>()), "d41d8cd98f00b204e9800998ecf8427e");
  try {
    MD5Tool::GetMD5Hash(std::string("/nonexistent/quillmere/file"));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(std::string(e.what()).rfind("获取MD5码错误:", 0), 0u);
  }
}
