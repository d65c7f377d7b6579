#include "View/Ranking/QuillmereBillboard.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AppManager.h"

namespace QuillmereBillboard {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

ojson ToNode(const UserInfo& v) {
  return ojson{
      {"UserID", v.UserID}, {"UserName", v.UserName}, {"Country", v.Country}, {"Head", v.Head}, {"IsVIP", v.IsVIP}};
}
ojson ToNode(const LevelInfo& v) {
  return ojson{{"ItemFlag", v.ItemFlag}, {"Achievement", v.Achievement}, {"Stars", v.Stars}, {"Point", v.Point}};
}
ojson ToNode(const AlbumInfo& v) {
  return ojson{{"Stars", v.Stars}, {"Point", v.Point}, {"Achievement", v.Achievement}};
}
// How a board's row holds its result: the property name and the member (song rows and album rows).
template <class Row>
struct RowResult;
template <>
struct RowResult<LevelBillboardData> {
  static constexpr const char* kName = "SongInfo";
  static auto& Of(LevelBillboardData& r) { return r.SongInfo; }
  static const auto& Of(const LevelBillboardData& r) { return r.SongInfo; }
};
template <>
struct RowResult<AlbumBillboardData> {
  static constexpr const char* kName = "AlbumInfo";
  static auto& Of(AlbumBillboardData& r) { return r.albumInfo; }
  static const auto& Of(const AlbumBillboardData& r) { return r.albumInfo; }
};

template <class Row>
ojson ToNode(const Row& r) {
  const auto& result = RowResult<Row>::Of(r);
  return ojson{{"UserInfo", r.userInfo ? ToNode(*r.userInfo) : ojson(nullptr)},
               {RowResult<Row>::kName, result ? ToNode(*result) : ojson(nullptr)}};
}
template <class Row>
ojson RowsNode(const std::vector<Row>& rows) {
  ojson list = ojson::array();
  for (const Row& r : rows) list.push_back(ToNode(r));
  return list;
}

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("leaderboard record: " + why); }

json Parse(std::string_view text) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) Fail("not JSON");
  return j;
}

// Reads a property when present and not null; a value of another kind is an error.
void Get(const json& o, const char* name, std::string& out) {
  auto it = o.find(name);
  if (it == o.end() || it->is_null()) return;
  if (!it->is_string()) Fail(std::string(name) + " is not a text");
  out = it->get<std::string>();
}
void Get(const json& o, const char* name, int& out) {
  auto it = o.find(name);
  if (it == o.end() || it->is_null()) return;
  if (it->is_number_integer() || it->is_number_unsigned()) {
    auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail(std::string(name) + " is out of range");
    out = static_cast<int>(v);
    return;
  }
  Fail(std::string(name) + " is not a whole number");
}
void Get(const json& o, const char* name, bool& out) {
  auto it = o.find(name);
  if (it == o.end() || it->is_null()) return;
  if (!it->is_boolean()) Fail(std::string(name) + " is not true or false");
  out = it->get<bool>();
}

const json* Object(const json& o, const char* name) {
  auto it = o.find(name);
  if (it == o.end() || it->is_null()) return nullptr;
  if (!it->is_object()) Fail(std::string(name) + " is not an object");
  return &*it;
}

UserInfo UserFrom(const json& o) {
  UserInfo v;
  Get(o, "UserID", v.UserID);
  Get(o, "UserName", v.UserName);
  Get(o, "Country", v.Country);
  Get(o, "Head", v.Head);
  Get(o, "IsVIP", v.IsVIP);
  return v;
}
LevelInfo LevelFrom(const json& o) {
  LevelInfo v;
  Get(o, "ItemFlag", v.ItemFlag);
  Get(o, "Achievement", v.Achievement);
  Get(o, "Stars", v.Stars);
  Get(o, "Point", v.Point);
  return v;
}
AlbumInfo AlbumFrom(const json& o) {
  AlbumInfo v;
  Get(o, "Stars", v.Stars);
  Get(o, "Point", v.Point);
  Get(o, "Achievement", v.Achievement);
  return v;
}

const json& RequireObject(const json& j, const char* what) {
  if (!j.is_object()) Fail(std::string(what) + " is not an object");
  return j;
}

template <class Row, class Result>
std::vector<Row> RowsFrom(const json& list, Result (*resultFrom)(const json&)) {
  std::vector<Row> rows;
  if (list.is_null()) return rows;
  if (!list.is_array()) Fail("Billboard is not a list");
  rows.reserve(list.size());
  for (const json& item : list) {
    if (item.is_null()) Fail("a row is null");
    const json& o = RequireObject(item, "a row");
    Row row;
    if (const json* u = Object(o, "UserInfo")) *row.userInfo = UserFrom(*u);
    if (const json* r = Object(o, RowResult<Row>::kName)) *RowResult<Row>::Of(row) = resultFrom(*r);
    rows.push_back(std::move(row));
  }
  return rows;
}
std::vector<LevelBillboardData> LevelRowsFrom(const json& list) {
  return RowsFrom<LevelBillboardData>(list, LevelFrom);
}
std::vector<AlbumBillboardData> AlbumRowsFrom(const json& list) {
  return RowsFrom<AlbumBillboardData>(list, AlbumFrom);
}

template <class Board, class Rows>
Board BoardFrom(std::string_view text, Rows rowsFrom) {
  json j = Parse(text);
  Board board;
  if (j.is_null()) return board;
  const json& o = RequireObject(j, "a board");
  Get(o, "Date", board.Date);
  if (auto it = o.find("Billboard"); it != o.end()) board.Billboard = rowsFrom(*it);
  return board;
}

}  // namespace

LevelBillboard::LevelBillboard(std::vector<LevelBillboardData> rows)
    : Date(BoardDate(StaticUtlis::UtcNow())), Billboard(std::move(rows)) {}
AlbumBillboard::AlbumBillboard(std::vector<AlbumBillboardData> rows)
    : Date(BoardDate(StaticUtlis::UtcNow())), Billboard(std::move(rows)) {}

std::string BoardDate(const engine::DateTime& utc) { return utc.Format("yyyy-MM-dd hh:mm:ss"); }

std::string ToJson(const UserInfo& v) { return ToNode(v).dump(); }
std::string ToJson(const LevelInfo& v) { return ToNode(v).dump(); }
std::string ToJson(const AlbumInfo& v) { return ToNode(v).dump(); }
std::string ToJson(const LevelBillboard& v) {
  return ojson{{"Date", v.Date}, {"Billboard", RowsNode(v.Billboard)}}.dump();
}
std::string ToJson(const AlbumBillboard& v) {
  return ojson{{"Date", v.Date}, {"Billboard", RowsNode(v.Billboard)}}.dump();
}
std::string RowsToJson(const std::vector<LevelBillboardData>& rows) { return RowsNode(rows).dump(); }
std::string RowsToJson(const std::vector<AlbumBillboardData>& rows) { return RowsNode(rows).dump(); }

UserInfo ReadUserInfo(std::string_view text) { return UserFrom(RequireObject(Parse(text), "a user")); }
LevelInfo ReadLevelInfo(std::string_view text) { return LevelFrom(RequireObject(Parse(text), "a song result")); }
AlbumInfo ReadAlbumInfo(std::string_view text) { return AlbumFrom(RequireObject(Parse(text), "an album result")); }
LevelBillboard ReadLevelBillboard(std::string_view text) { return BoardFrom<LevelBillboard>(text, LevelRowsFrom); }
AlbumBillboard ReadAlbumBillboard(std::string_view text) { return BoardFrom<AlbumBillboard>(text, AlbumRowsFrom); }
std::vector<LevelBillboardData> ReadLevelRows(std::string_view text) { return LevelRowsFrom(Parse(text)); }
std::vector<AlbumBillboardData> ReadAlbumRows(std::string_view text) { return AlbumRowsFrom(Parse(text)); }

}  // namespace QuillmereBillboard

const char* RankTypeName(PianoRankType type) { return type == PianoRankType::Total ? "Total" : "Week"; }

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
  return "";
}
