// Rank values from the placed boards, and the uploads of the player's identity and results.
#include <cmath>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/MyCloudTool.h"
#include "View/Ranking/RankingBoards.h"
#include "View/Ranking/RankingManager.h"
#include "engine/assets/atomic_write.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"

using namespace QuillmereBillboard;

// Turns points into a fraction where lower is better: each full 3000 points takes off `percentage`
// points from 100, and the remainder takes off its proportional share, rounded to one decimal.
// With 7500 points at 12, q is 2 and r is 1500, so 100 - 24 - 6 gives 0.70. Zero points return -1,
// meaning no ranking.
double RankingManager::SelfRankingCalculate(int point, int percentage) {
  if (point == 0) return -1;
  const int q = point / 3000;
  const int r = point - q * 3000;
  const float share = static_cast<float>(r) / 3000.0f * static_cast<float>(percentage);
  // One decimal place, halves to the even digit.
  const double f = std::nearbyint(static_cast<double>(share) * 10.0) / 10.0;
  return (100.0 - static_cast<double>(q) * percentage - f) * 0.01;
}

// The id only selects album or song and week or total; the values come from the player's placement
// fields, so that board must have been placed beforehand. 1230001 has "000" at offset 3 and ends
// in 1, so it reads the album week fields.
float RankingManager::GetRanking(int rankId) {
  const std::string text = std::to_string(rankId);
  const bool album = text.size() >= 6 && text.compare(3, 3, "000") == 0;
  const bool week = rankId % 10 == 1;
  int index;
  int point;
  if (album) {
    index = week ? selfAlbumWeekDataIndex : selfAlbumTotalDataIndex;
    const auto& own = week ? selfAlbumWeekData : selfAlbumTotalData;
    point = own ? own->Point : 0;
  } else {
    index = week ? selfLevelWeekDataIndex : selfLevelTotalDataIndex;
    const auto& own = week ? selfLevelWeekData : selfLevelTotalData;
    point = own ? own->Point : 0;
  }
  // An index of -1 becomes 31, just past the board, so an unplaced player falls through to the
  // fraction below.
  const int place = index == -1 ? 31 : index + 1;
  if (place <= kBoardRows) return static_cast<float>(place);
  return static_cast<float>(SelfRankingCalculate(point, week ? 12 : 2));
}

// Ranks up to 100 are returned as they are; beyond that the points give a fraction at the weekly
// rate of 12.
float RankingManager::GetRanking(int rank, int point) {
  return rank <= 100 ? static_cast<float>(rank) : static_cast<float>(SelfRankingCalculate(point, 12));
}

// Values of 1 or more are places, smaller ones fractions. Any place meets a fractional line, but a
// fraction never meets a place line: 0.7 passes 0.8 and fails 10. The r > 0 test keeps out the -1
// of a player without points.
bool RankingManager::CheckRanking(int rankId, float line) {
  const float r = GetRanking(rankId);
  if (r >= 1) return line < 1 || r <= line;
  return r > 0 && line < 1 && r <= line;
}

bool RankingManager::CheckRankingByRank(float ranking, float line) {
  if (ranking >= 1) return line < 1 || ranking <= line;
  return line < 1 && ranking <= line;
}

// ---- uploads ----

namespace {

// Callers stop on false, so a record that could not be written is not uploaded.
bool WriteRecord(const std::string& path, const std::string& json) {
  std::string error;
  if (engine::WriteFileAtomic(path, json + "\n", &error)) return true;
  engine::Log::Error("leaderboard record not written: " + error);
  return false;
}

}  // namespace

void RankingManager::UploadUserInfo() {
  const std::string path = engine::Device::persistentDataPath() + "/userInfo.json";
  UserInfo user = RankingBoards::PlayerIdentity();
  if (!WriteRecord(path, ToJson(user))) return;
  UploadUser(path, user.UserID);
}

void RankingManager::UploadUser(const std::string& path, const std::string& userID) {
  MyCloudTool::Instance().UploadUser(path, userID);
}

void RankingManager::Upload(const std::string& path, const std::string& alnumOrLevel, const std::string& key) {
  MyCloudTool::Instance().Upload(path, alnumOrLevel, key);
}

void RankingManager::UploadSingle(int level_id, PianoRankType pianoRankType) {
  auto record = RankingBoards::HardRecord(level_id, pianoRankType);
  if (!record) return;
  const std::string path = engine::Device::persistentDataPath() + "/single_" + std::to_string(level_id) + "_info.json";
  if (!WriteRecord(path, ToJson(*record))) return;
  const std::string userID = SelfUserInfo()->UserID;
  // The key holds the period and the user id, which keeps a player's week and total entries apart.
  Upload(path, "level", std::to_string(level_id) + "/" + RankTypeName(pianoRankType) + "/" + userID);
  engine::PlayerPrefs::SetString("date_last_uploaded_single_" + std::to_string(level_id),
                                 StaticUtlis::UtcNow().ToInvariantString());
}

void RankingManager::UploadAlbum(const std::string& album_id, PianoRankType pianoRankType) {
  auto record = RankingBoards::AlbumRecord(album_id, pianoRankType);
  if (!record) return;
  const std::string path = engine::Device::persistentDataPath() + "/album_" + album_id + "_info.json";
  if (!WriteRecord(path, ToJson(*record))) return;
  const std::string userID = SelfUserInfo()->UserID;
  Upload(path, "album", album_id + "/" + RankTypeName(pianoRankType) + "/" + userID);
  // Upload reports no result, so this date marks when the upload was requested.
  engine::PlayerPrefs::SetString("date_last_uploaded_album_" + album_id, StaticUtlis::UtcNow().ToInvariantString());
}
