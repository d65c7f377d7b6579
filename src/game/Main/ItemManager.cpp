/*
 * Reads and changes what the player holds of an item, with `variety` choosing the store: the
 * currency balance, a lock flag in PlayerPrefs or a counter in SecurePrefs. Reading and granting
 * build the same key from the id, so a granted skin, avatar or music item is found by the next
 * status query. Grants that are tracked send their event before the store changes.
 */
#include "Main/ItemManager.h"

#include <algorithm>
#include <climits>

#include "AdditionalFunctions/SdkHelper.h"
#include "Config/ItemInfoConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/GameArt.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace {

// An id without a config row is still reported, with its decimal text as the name.
void Obtain(int id, int num, const std::string& sceneName) {
  const ItemInfoConfig* row = ItemInfoConfig::GetConfig(id);
  std::string name = row ? row->name : std::to_string(id);
  SdkHelper::Track("obtain", {Kovrin::SdkValue(std::string("name")), Kovrin::SdkValue(name),
                              Kovrin::SdkValue(std::string("num")), Kovrin::SdkValue(static_cast<int32_t>(num)),
                              Kovrin::SdkValue(std::string("scence")), Kovrin::SdkValue(sceneName)});
}

// An absent key reads as 1, and a stored value other than 0 also counts as 1.
int LockFlag(int id) { return engine::PlayerPrefs::GetInt(ItemManager::LockKey(id), 1) != 0 ? 1 : 0; }

}  // namespace

std::string ItemManager::LockKey(int id) { return std::to_string(id) + "Lock"; }

int ItemManager::GetItemStatus(int variety, int id) {
  switch (static_cast<AwardType>(variety)) {
    case AwardType::Currency:
      return Currency::GetAmount(id);
    case AwardType::Skin:
      return LockFlag(id);
    case AwardType::MusicItem: {
      std::string key = std::to_string(id);
      if (!engine::SecurePrefs::HasKey(key)) {
        // Reading has a side effect here: the first query stores the starting count, so later
        // reads and grants begin from 1.
        engine::SecurePrefs::SetInt(key, 1);
        return 1;
      }
      return engine::SecurePrefs::GetInt(key, 1);
    }
    case AwardType::Avatar:
      return id == kDefaultAvatar ? 0 : LockFlag(id);
    default:
      return -1;
  }
}

std::shared_ptr<engine::Sprite> ItemManager::GetItemIcon(int id) {
  const ItemInfoConfig* row = ItemInfoConfig::GetConfig(id);
  if (!row) {
    engine::Log::Error("GetItemIcon: no item row " + std::to_string(id));
    return nullptr;
  }
  return GameArt::AtlasSprite(row->Items_IconFileName);
}

void ItemManager::AddItemStatus(int variety, int id, int num, const std::string& sceneName) {
  switch (static_cast<AwardType>(variety)) {
    case AwardType::Currency:
      // Ids above NoteMaterial are added to the balance without an event.
      if (id <= CurrencyID::NoteMaterial) Obtain(id, num, sceneName);
      Currency::AddAmount(id, num);
      break;
    case AwardType::Hp:
      Obtain(id, num, sceneName);
      Currency::AddAmount(id, num);
      break;
    case AwardType::Skin:
      // Reported as one piece, since `num` is the flag here and 0 when unlocking.
      Obtain(id, 1, sceneName);
      engine::PlayerPrefs::SetInt(LockKey(id), num != 0 ? 1 : 0);
      break;
    case AwardType::MusicItem: {
      Obtain(id, num, sceneName);
      // Summed in 64 bits and then clamped to 0..INT_MAX, so neither overflow nor a negative count
      // is stored: 3 with -5 gives 0, and a first grant of 2 gives 3.
      long long now = static_cast<long long>(GetItemStatus(variety, id)) + num;
      now = std::max<long long>(0, std::min<long long>(INT_MAX, now));
      engine::SecurePrefs::SetInt(std::to_string(id), static_cast<int>(now));
      break;
    }
    case AwardType::Avatar:
      engine::PlayerPrefs::SetInt(LockKey(id), num != 0 ? 1 : 0);
      break;
    default:
      break;
  }
}
