#pragma once
// The leaderboard records: the player's identity, song and album results and the boards of rows,
// with their JSON form (properties in declaration order, compact; missing properties keep their
// defaults, unknown ones are ignored).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/date_time.h"

namespace QuillmereBillboard {

struct UserInfo {
  std::string UserID;
  std::string UserName;
  std::string Country;
  std::string Head;
  bool IsVIP = false;
};

// One result on a song board (songs are ranked by their hard-mode results).
struct LevelInfo {
  int ItemFlag = 0;
  int Achievement = 0;  // 0 none, 1 all combo, 2 all perfect
  int Stars = 0;
  int Point = 0;
};

struct AlbumInfo {
  int Stars = 0;
  int Point = 0;
  int Achievement = 0;
};

// Rows share their records: the player's own record object is the one placed into a board.
struct LevelBillboardData {
  std::shared_ptr<UserInfo> userInfo = std::make_shared<UserInfo>();
  std::shared_ptr<LevelInfo> SongInfo = std::make_shared<LevelInfo>();
};

struct AlbumBillboardData {
  std::shared_ptr<UserInfo> userInfo = std::make_shared<UserInfo>();
  std::shared_ptr<AlbumInfo> albumInfo = std::make_shared<AlbumInfo>();
};

struct LevelBillboard {
  std::string Date;
  std::vector<LevelBillboardData> Billboard;
  LevelBillboard() = default;
  // Keeps the rows and dates the board now (UTC, "yyyy-MM-dd hh:mm:ss").
  explicit LevelBillboard(std::vector<LevelBillboardData> rows);
};

struct AlbumBillboard {
  std::string Date;
  std::vector<AlbumBillboardData> Billboard;
  AlbumBillboard() = default;
  explicit AlbumBillboard(std::vector<AlbumBillboardData> rows);
};

// The board date text: "yyyy-MM-dd hh:mm:ss" with the hour of a 12-hour clock and no AM/PM.
std::string BoardDate(const engine::DateTime& utc);

// JSON text of each record, compact, properties in declaration order.
std::string ToJson(const UserInfo& v);
std::string ToJson(const LevelInfo& v);
std::string ToJson(const AlbumInfo& v);
std::string ToJson(const LevelBillboard& v);
std::string ToJson(const AlbumBillboard& v);
std::string RowsToJson(const std::vector<LevelBillboardData>& rows);
std::string RowsToJson(const std::vector<AlbumBillboardData>& rows);

// Readers. Text that is not JSON, or a property of the wrong type, throws std::runtime_error with the
// reason. A board text without a row list, or "null", reads as a board without rows.
UserInfo ReadUserInfo(std::string_view text);
LevelInfo ReadLevelInfo(std::string_view text);
AlbumInfo ReadAlbumInfo(std::string_view text);
LevelBillboard ReadLevelBillboard(std::string_view text);
AlbumBillboard ReadAlbumBillboard(std::string_view text);
std::vector<LevelBillboardData> ReadLevelRows(std::string_view text);
std::vector<AlbumBillboardData> ReadAlbumRows(std::string_view text);

}  // namespace QuillmereBillboard

// Board period and week, written by name in object keys and cache folders.
enum class PianoRankType { Week = 1, Total = 2 };
enum class WhichWeek { ThisWeek = 0, LastWeek = 1, WeekBeforeLast = 2 };
const char* RankTypeName(PianoRankType type);  // "Week", "Total"
const char* WhichWeekName(WhichWeek week);     // "ThisWeek", "LastWeek", "WeekBeforeLast"

// The profile's preference keys: the member names of AppManager's RankInfoSaveKey.
enum class RankInfoSaveKey;
const char* RankInfoSaveKeyName(RankInfoSaveKey key);
