/*
 * Writes leaderboard records as compact JSON by appending to one string, and turns the board enums
 * and preference keys into their names. The public ToJson and RowsToJson overloads pass through a
 * few private templates, so song and album boards share one row writer. Property order is fixed by
 * the order of the appends, so moving a line changes the text.
 */
#include "View/Ranking/QuillmereBillboard.h"

#include <charconv>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AppManager.h"
#include "View/Ranking/BillboardRowResult.h"

namespace QuillmereBillboard {

namespace {

// Compact JSON text, properties in declaration order, as the library writes it.
void PutText(std::string& out, const std::string& s) {
  // Plain ASCII is copied as it stands. The first byte that is a control character, a quote, a
  // backslash or outside ASCII hands the whole string to the JSON library, whose dump throws on
  // invalid UTF-8.
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
      out += nlohmann::json(s).dump();  // escapes and checks the UTF-8
      return;
    }
  out += '"';
  out += s;
  out += '"';
}
void PutWhole(std::string& out, int v) {
  // Sixteen characters hold any 32-bit int, the longest being -2147483648 with 11, so the to_chars
  // error code is not checked.
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}
void Put(std::string& out, const UserInfo& v) {
  out += "{\"UserID\":";
  PutText(out, v.UserID);
  out += ",\"UserName\":";
  PutText(out, v.UserName);
  out += ",\"Country\":";
  PutText(out, v.Country);
  out += ",\"Head\":";
  PutText(out, v.Head);
  out += v.IsVIP ? ",\"IsVIP\":true}" : ",\"IsVIP\":false}";
}
// An object of whole numbers, in the order given.
void PutWholes(std::string& out, std::initializer_list<std::pair<const char*, int>> fields) {
  // The separator starts as the opening brace and becomes a comma after the first field, so the
  // list must not be empty or the brace would be missing.
  char separator = '{';
  for (const auto& [name, value] : fields) {
    out += separator;
    out += '"';
    out += name;
    out += "\":";
    PutWhole(out, value);
    separator = ',';
  }
  out += '}';
}
void Put(std::string& out, const LevelInfo& v) {
  PutWholes(out, {{"ItemFlag", v.ItemFlag}, {"Achievement", v.Achievement}, {"Stars", v.Stars}, {"Point", v.Point}});
}
void Put(std::string& out, const AlbumInfo& v) {
  PutWholes(out, {{"Stars", v.Stars}, {"Point", v.Point}, {"Achievement", v.Achievement}});
}
template <class T>
void PutShared(std::string& out, const std::shared_ptr<T>& v) {
  // A row may hold a null record; it is written as null so that the property itself stays in the
  // row.
  if (v)
    Put(out, *v);
  else
    out += "null";
}
template <class Row>
void PutRows(std::string& out, const std::vector<Row>& rows) {
  out += '[';
  for (const Row& r : rows) {
    // Comparing addresses finds the first row without a counter; every later row is preceded by a
    // comma.
    if (&r != rows.data()) out += ',';
    out += "{\"UserInfo\":";
    PutShared(out, r.userInfo);
    out += ",\"";
    // RowResult supplies both the property name and the record for the row type, which is what
    // lets this template serve both boards.
    out += RowResult<Row>::kName;
    out += "\":";
    PutShared(out, RowResult<Row>::Of(r));
    out += '}';
  }
  out += ']';
}
template <class Board>
std::string BoardJson(const Board& b) {
  std::string out = "{\"Date\":";
  PutText(out, b.Date);
  out += ",\"Billboard\":";
  PutRows(out, b.Billboard);
  out += '}';
  return out;
}
template <class T>
std::string Json(const T& v) {
  std::string out;
  Put(out, v);
  return out;
}

}  // namespace

LevelBillboard::LevelBillboard(std::vector<LevelBillboardData> rows)
    : Date(BoardDate(StaticUtlis::UtcNow())), Billboard(std::move(rows)) {}
AlbumBillboard::AlbumBillboard(std::vector<AlbumBillboardData> rows)
    : Date(BoardDate(StaticUtlis::UtcNow())), Billboard(std::move(rows)) {}

std::string BoardDate(const engine::DateTime& utc) { return utc.Format("yyyy-MM-dd hh:mm:ss"); }

std::string ToJson(const UserInfo& v) { return Json(v); }
std::string ToJson(const LevelInfo& v) { return Json(v); }
std::string ToJson(const AlbumInfo& v) { return Json(v); }
std::string ToJson(const LevelBillboard& v) { return BoardJson(v); }
std::string ToJson(const AlbumBillboard& v) { return BoardJson(v); }
std::string RowsToJson(const std::vector<LevelBillboardData>& rows) {
  std::string out;
  PutRows(out, rows);
  return out;
}
std::string RowsToJson(const std::vector<AlbumBillboardData>& rows) {
  std::string out;
  PutRows(out, rows);
  return out;
}

}  // namespace QuillmereBillboard

const char* RankTypeName(PianoRankType type) { return type == PianoRankType::Total ? "Total" : "Week"; }

// A value outside the enum also reads as ThisWeek.
const char* WhichWeekName(WhichWeek week) {
  switch (week) {
    case WhichWeek::LastWeek:
      return "LastWeek";
    case WhichWeek::WeekBeforeLast:
      return "WeekBeforeLast";
    default:
      return "ThisWeek";
  }
}

const char* RankInfoSaveKeyName(RankInfoSaveKey key) {
  switch (key) {
    case RankInfoSaveKey::userName:
      return "userName";
    case RankInfoSaveKey::rankingCountry:
      return "rankingCountry";
    case RankInfoSaveKey::rankingAvatar:
      return "rankingAvatar";
    case RankInfoSaveKey::song_booster_state:
      return "song_booster_state";
    case RankInfoSaveKey::song_stars:
      return "song_stars";
    case RankInfoSaveKey::song_point:
      return "song_point";
    case RankInfoSaveKey::song_achievement:
      return "song_achievement";
  }
  // Reached only by a value without a case above; a new key needs its own case, or its name comes
  // out empty.
  return "";
}
