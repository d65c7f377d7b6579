#pragma once
// The board work of the leaderboard service: rival rows from the rule and identity tables (saved
// records reused by UserID), the player's identity and records, placing the player's row, cutting.
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "View/Ranking/QuillmereBillboard.h"

namespace RankingBoards {

using namespace QuillmereBillboard;

inline int Point(const LevelBillboardData& r) { return r.SongInfo ? r.SongInfo->Point : 0; }
inline int Point(const AlbumBillboardData& r) { return r.albumInfo ? r.albumInfo->Point : 0; }
inline const std::string& Id(const LevelBillboardData& r) { return r.userInfo->UserID; }
inline const std::string& Id(const AlbumBillboardData& r) { return r.userInfo->UserID; }

// A rival's record drawn at b (percent) with K = constant "108" points.
LevelInfo LevelRivalRecord(int b, int k);
AlbumInfo AlbumRivalRecord(int b, int k);

// The rows saved under an encrypted key (none when absent or unreadable).
std::vector<LevelBillboardData> SavedLevelRows(const std::string& key);
std::vector<AlbumBillboardData> SavedAlbumRows(const std::string& key);
void SaveRows(const std::string& key, const std::vector<LevelBillboardData>& rows);
void SaveRows(const std::string& key, const std::vector<AlbumBillboardData>& rows);

// One rival slot of the rule table walk: the row's index within its rule row, its identity
// number, its drawn b; `identity` null when the identity table lacks that number.
struct RivalSlot {
  int index = 0;
  int infoId = 0;
  int b = 0;
  std::shared_ptr<UserInfo> identity;
};
// Walks the rule rows in table order (identity numbers from 1001). A rule row with fewer than two
// interval values gives no rivals (its identity numbers are passed over) and one error line; an
// identity number the identity table lacks gives no rival.
std::vector<RivalSlot> RivalSlots(std::mt19937& random);
int RivalPoints();  // the constant "108"

template <class Row>
std::vector<Row> MakeRivals(const std::string& weekKey, const std::string& totalKey, std::mt19937& random) {
  std::vector<Row> savedWeek, savedTotal;
  if constexpr (std::is_same_v<Row, LevelBillboardData>) {
    savedWeek = SavedLevelRows(weekKey);
    savedTotal = SavedLevelRows(totalKey);
  } else {
    savedWeek = SavedAlbumRows(weekKey);
    savedTotal = SavedAlbumRows(totalKey);
  }
  const int k = RivalPoints();
  std::vector<Row> rows;
  for (RivalSlot& slot : RivalSlots(random)) {
    if (!slot.identity) continue;
    const std::string uid = "Robot-" + std::to_string(slot.index) + "-" + std::to_string(slot.infoId);
    slot.identity->UserID = uid;
    Row row;
    row.userInfo = slot.identity;
    auto find = [&](const std::vector<Row>& list) -> const Row* {
      for (const Row& r : list)
        if (r.userInfo && r.userInfo->UserID == uid) return &r;
      return nullptr;
    };
    const Row* saved = find(savedWeek);
    if (!saved) saved = find(savedTotal);
    if constexpr (std::is_same_v<Row, LevelBillboardData>) {
      row.SongInfo = std::make_shared<LevelInfo>(saved ? *saved->SongInfo : LevelRivalRecord(slot.b, k));
    } else {
      row.albumInfo = std::make_shared<AlbumInfo>(saved ? *saved->albumInfo : AlbumRivalRecord(slot.b, k));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Stores the rivals under `key` (replacing what was there), appends them and sorts every row by
// points, highest first.
template <class Row>
void AddRivals(std::vector<Row>& board, std::vector<Row> rivals, const std::string& key) {
  SaveRows(key, rivals);
  for (Row& r : rivals) board.push_back(std::move(r));
  std::stable_sort(board.begin(), board.end(), [](const Row& a, const Row& b) { return Point(a) > Point(b); });
}

// Removes the player's first row, then places `own` before the first row with fewer points (equal
// points stay ahead). The index, or -1 (no row) when there is no record or it has no points; at
// index 30 the row is not inserted.
template <class Row, class Record>
int PlacePlayer(std::vector<Row>& board, const std::shared_ptr<UserInfo>& self, const std::shared_ptr<Record>& own) {
  auto mine =
      std::find_if(board.begin(), board.end(), [&](const Row& r) { return r.userInfo && Id(r) == self->UserID; });
  if (mine != board.end()) board.erase(mine);
  if (!own || own->Point <= 0) return -1;
  size_t index = board.size();
  for (size_t i = 0; i < board.size(); ++i)
    if (Point(board[i]) < own->Point) {
      index = i;
      break;
    }
  if (index != 30) {
    Row row;
    row.userInfo = self;
    if constexpr (std::is_same_v<Row, LevelBillboardData>)
      row.SongInfo = own;
    else
      row.albumInfo = own;
    board.insert(board.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
  }
  return static_cast<int>(index);
}

template <class Row>
void Cut(std::vector<Row>& board, size_t rows) {
  if (board.size() > rows) board.resize(rows);
}

// The player's identity: device id, profile name, country and avatar, never VIP.
UserInfo PlayerIdentity();
// The song's hard-mode record for the period (none without a hard-mode record) and the album's
// totals (none without a configuration row; the id is parsed as an invariant integer).
std::optional<LevelInfo> HardRecord(int levelId, PianoRankType type);
std::optional<AlbumInfo> AlbumRecord(const std::string& albumId, PianoRankType type);

}  // namespace RankingBoards
