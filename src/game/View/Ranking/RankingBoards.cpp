#include "View/Ranking/RankingBoards.h"

#include "Base/AppManager.h"
#include "Config/ConstConfig.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/RankRobotInfoConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "View/Music/MusicManager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"

namespace RankingBoards {

LevelInfo LevelRivalRecord(int b, int k) {
  LevelInfo v;
  v.Achievement = b == 100 ? 2 : (b >= 90 ? 1 : 0);
  v.Stars = b >= 90 ? 3 : (b >= 60 ? 2 : (b >= 30 ? 1 : 0));
  v.Point = static_cast<int>(static_cast<int64_t>(k) * b / 100);
  return v;
}

AlbumInfo AlbumRivalRecord(int b, int k) {
  AlbumInfo v;
  v.Achievement = b >= 100 ? 2 : (b >= 90 ? 1 : 0);
  v.Stars = 16 * b / 100;
  v.Point = static_cast<int>(static_cast<int64_t>(b) * k * 6 / 100);
  return v;
}

namespace {
template <class Read>
auto Saved(const std::string& key, Read read) -> decltype(read(std::string_view())) {
  if (!engine::SecurePrefs::HasKey(key)) return {};
  try {
    return read(engine::SecurePrefs::GetString(key));
  } catch (const std::exception& e) {
    engine::Log::Error("saved rivals " + key + " not read: " + e.what());
    return {};
  }
}
}  // namespace

std::vector<LevelBillboardData> SavedLevelRows(const std::string& key) {
  return Saved(key, [](std::string_view t) { return ReadLevelRows(t); });
}
std::vector<AlbumBillboardData> SavedAlbumRows(const std::string& key) {
  return Saved(key, [](std::string_view t) { return ReadAlbumRows(t); });
}
void SaveRows(const std::string& key, const std::vector<LevelBillboardData>& rows) {
  engine::SecurePrefs::SetString(key, RowsToJson(rows));
}
void SaveRows(const std::string& key, const std::vector<AlbumBillboardData>& rows) {
  engine::SecurePrefs::SetString(key, RowsToJson(rows));
}

int RivalPoints() { return ConstConfig::GetInt("108"); }

std::vector<RivalSlot> RivalSlots(std::mt19937& random) {
  std::vector<RivalSlot> slots;
  int infoId = 1001;
  for (const RankRobotRuleConfig& rule : RankRobotRuleConfig::GetAllConfigs()) {
    const bool usable = rule.randomscores_interval.size() >= 2;
    if (!usable && rule.robot_num > 0)
      engine::Log::Error("rival rule " + std::to_string(rule.id) + " has no score interval; its rivals are left out");
    for (int i = 0; i < rule.robot_num; ++i, ++infoId) {
      if (!usable) continue;
      int lo = rule.randomscores_interval[0], hi = rule.randomscores_interval[1];
      if (lo > hi) std::swap(lo, hi);
      RivalSlot slot;
      slot.index = i;
      slot.infoId = infoId;
      slot.b = std::uniform_int_distribution<int>(lo, hi)(random);
      if (const RankRobotInfoConfig* who = RankRobotInfoConfig::GetConfig(infoId)) {
        slot.identity = std::make_shared<UserInfo>();
        slot.identity->UserName = who->robot_name;
        slot.identity->Country = who->country;
        slot.identity->Head = who->head;
        slot.identity->IsVIP = false;
      }
      slots.push_back(std::move(slot));
    }
  }
  return slots;
}

UserInfo PlayerIdentity() {
  UserInfo u;
  u.UserID = engine::Device::deviceUniqueIdentifier();
  u.UserName = AppManager::UserName();
  u.Country = AppManager::UserCountry();
  u.Head = std::to_string(AppManager::UserAvatar());
  u.IsVIP = false;
  return u;
}

std::optional<LevelInfo> HardRecord(int levelId, PianoRankType type) {
  const auto& list = MusicManager::Instance().MusicList;
  auto it = list.find(levelId);
  if (it == list.end() || !it->second.hardMode) return std::nullopt;
  const MusicModeInfo& hard = *it->second.hardMode;
  LevelInfo v;
  if (type == PianoRankType::Total) {
    v.Achievement = hard.fullperfect();
    v.Stars = hard.stars();
    v.Point = hard.score();
  } else {
    v.Achievement = hard.weekFullperfect();
    v.Stars = hard.weekStars();
    v.Point = hard.weekPoint();
  }
  return v;
}

std::optional<AlbumInfo> AlbumRecord(const std::string& albumId, PianoRankType type) {
  char* end = nullptr;
  long id = std::strtol(albumId.c_str(), &end, 10);
  if (albumId.empty() || *end != '\0') return std::nullopt;
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(static_cast<int>(id));
  if (!album) return std::nullopt;
  AlbumInfo v;
  if (type == PianoRankType::Total) {
    v.Point = album->totalPointsCount();
    v.Stars = album->totalStarsCount();
    v.Achievement = album->totalAchieveMent();
  } else {
    v.Point = album->totalWeekPointsCount();
    v.Stars = album->totalWeekStarsCount();
    v.Achievement = album->weekAchieveMent();
  }
  return v;
}

}  // namespace RankingBoards
