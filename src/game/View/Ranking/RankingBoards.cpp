/*
 * Supplies the rows and records that the board templates in the header combine. RivalSlots draws a
 * percentage per rival, which LevelRivalRecord or AlbumRivalRecord turns into a record unless a
 * saved one is found. Saved lists are read through a memo that follows the stored text, and
 * SaveRows writes them back. The player's side comes from PlayerIdentity, HardRecord and
 * AlbumRecord, where an empty optional means there is no record to place.
 */
#include "View/Ranking/RankingBoards.h"

#include <unordered_map>

#include "Base/AppManager.h"
#include "Config/ConstConfig.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/RankRobotInfoConfig.h"
#include "Config/RankRobotRuleConfig.h"
#include "View/Music/MusicManager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

namespace RankingBoards {

// With b = 95 and k = 2000 this gives achievement 1, 3 stars and 95 * 2000 / 100 = 1900 points.
// The product is taken in 64 bits so that it cannot overflow before the division.
LevelInfo LevelRivalRecord(int b, int k) {
  LevelInfo v;
  v.Achievement = b == 100 ? 2 : (b >= 90 ? 1 : 0);
  v.Stars = b >= 90 ? 3 : (b >= 60 ? 2 : (b >= 30 ? 1 : 0));
  v.Point = static_cast<int>(static_cast<int64_t>(k) * b / 100);
  return v;
}

// With b = 95 and k = 2000: 16 * 95 / 100 = 15 stars after rounding down, and 95 * 2000 * 6 / 100
// = 11400 points.
AlbumInfo AlbumRivalRecord(int b, int k) {
  AlbumInfo v;
  v.Achievement = b >= 100 ? 2 : (b >= 90 ? 1 : 0);
  v.Stars = 16 * b / 100;
  v.Point = static_cast<int>(static_cast<int64_t>(b) * k * 6 / 100);
  return v;
}

namespace {

// The saved lists as last read, by key, with the text they were read from: every board load reads
// two of them, and they rarely change.
struct SavedLists {
  std::unordered_map<std::string, std::pair<std::string, std::vector<LevelBillboardData>>> level;
  std::unordered_map<std::string, std::pair<std::string, std::vector<AlbumBillboardData>>> album;
};
SavedLists& Lists() { return engine::Engine::Current()->Service<SavedLists>(); }

template <class Rows, class Read>
Rows Saved(std::unordered_map<std::string, std::pair<std::string, Rows>>& memo, const std::string& key, Read read) {
  // No entry reads as an empty text, and so does an empty one: neither holds a list.
  std::string text = engine::SecurePrefs::GetString(key);
  if (text.empty()) return {};
  auto& slot = memo[key];
  // A new slot holds an empty text and so cannot match here. The returned vector is a copy, but
  // its rows share their pointed-to records with the memo, so callers must copy a record before
  // changing it, as MakeRivals does.
  if (slot.first == text) return slot.second;
  try {
    slot.second = read(text);
    // The text is kept after the read has succeeded; if the read throws, the entry is erased and
    // the next call tries again.
    slot.first = std::move(text);
    return slot.second;
  } catch (const std::exception& e) {
    memo.erase(key);
    engine::Log::Error("saved rivals " + key + " not read: " + e.what());
    return {};
  }
}

}  // namespace

std::vector<LevelBillboardData> SavedLevelRows(const std::string& key) {
  return Saved(Lists().level, key, [](std::string_view t) { return ReadLevelRows(t); });
}
std::vector<AlbumBillboardData> SavedAlbumRows(const std::string& key) {
  return Saved(Lists().album, key, [](std::string_view t) { return ReadAlbumRows(t); });
}
namespace {
// Stores the list unless the store holds exactly this list already (the usual case: rivals keep
// their records), which spares a store write on every load of a board.
void SaveText(const std::string& key, const std::string& text) {
  if (engine::SecurePrefs::GetString(key) == text) return;  // a list's text is never empty
  engine::SecurePrefs::SetString(key, text);
}
}  // namespace

void SaveRows(const std::string& key, const std::vector<LevelBillboardData>& rows) { SaveText(key, RowsToJson(rows)); }
void SaveRows(const std::string& key, const std::vector<AlbumBillboardData>& rows) { SaveText(key, RowsToJson(rows)); }

int RivalPoints() { return ConstConfig::GetInt("108"); }

std::vector<RivalSlot> RivalSlots(std::mt19937& random) {
  std::vector<RivalSlot> slots;
  int infoId = 1001;
  for (const RankRobotRuleConfig& rule : RankRobotRuleConfig::GetAllConfigs()) {
    const bool usable = rule.randomscores_interval.size() >= 2;
    if (!usable && rule.robot_num > 0)
      engine::Log::Error("rival rule " + std::to_string(rule.id) + " has no score interval; its rivals are left out");
    // The identity number moves on for skipped rivals too, so the rivals of later rules keep
    // theirs: rules of 3 and 2 rivals take 1001 to 1003 and 1004 to 1005. Saved records are found
    // by a UserID built from index and number, so a shift would lose them.
    for (int i = 0; i < rule.robot_num; ++i, ++infoId) {
      if (!usable) continue;
      int lo = rule.randomscores_interval[0], hi = rule.randomscores_interval[1];
      // uniform_int_distribution needs lo <= hi, and both ends can be drawn.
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
  // PlacePlayer finds the player's old row by this id, so it has to stay the same between loads.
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
  // The whole text must be a number: "101" passes, "101a" stops at the a. The empty text is tested
  // on its own because strtol leaves end at the terminator there.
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
