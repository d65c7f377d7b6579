/*
 * Keeps the skin state of one engine and carries out the switch to another skin. Init rebuilds the
 * state from the skin table and the saved lock flags. DownloadSkin marks a skin as busy, clears
 * the mark and passes it to UseSkin, which has ChangeSkin drop the old skin's pools and save the
 * new id, then updates the play view and announces the change.
 */
#include "View/SkinShop/SkinManager.h"

#include "Base/ObjectPool.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "View/SkinShop/SkinViewCalls.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace {

struct SkinState {
  int usingSkin = 0;
  std::vector<SkinConfig> unlockByCash;
  int unlockByCashCount = 0;
  std::vector<int> downloadingSkin;
  bool downloading = false;
};

SkinState& S() { return engine::Engine::Current()->Service<SkinState>(); }

}  // namespace

int SkinManager::selectedSkinId() { return engine::SecurePrefs::GetInt("selectedSkinId", 2001); }
void SkinManager::SetSelectedSkinId(int skinId) { engine::SecurePrefs::SetInt("selectedSkinId", skinId); }
int& SkinManager::usingSkin() { return S().usingSkin; }
std::vector<SkinConfig>& SkinManager::unlockByCash() { return S().unlockByCash; }
int& SkinManager::unlockByCashCount() { return S().unlockByCashCount; }
std::vector<int>& SkinManager::downloadingSkin() { return S().downloadingSkin; }
bool& SkinManager::downloading() { return S().downloading; }

// The flag records being locked, not unlocked, and is read with true as its default, so a skin
// without a stored flag counts as locked.
bool SkinManager::IsUnlocked(int skinId) {
  return skinId == 2001 || !engine::PlayerPrefs::GetBool(LockKey(skinId), true);
}

std::vector<std::string> SkinManager::PoolPaths(int skinId) {
  const std::string id = std::to_string(skinId);
  return {"Skin" + id + "/" + id + "_LightSlider.prefab", "Skin" + id + "/" + id + "_LongSlider.prefab",
          "Skin" + id + "/判定线.prefab"};
}

void SkinManager::Init() {
  SkinState& s = S();
  engine::Log::Info("初始化" + std::to_string(selectedSkinId()));
  s.usingSkin = selectedSkinId();
  s.downloadingSkin.clear();
  s.unlockByCash.clear();  // a second start builds the group afresh
  s.unlockByCashCount = 0;
  for (const auto& row : SkinConfig::GetAllConfigs()) {
    auto grid = NumParse::IntArray2(row.PurchaseMethod);
    // Takes the first number of the first requirement: rows starting with 1002 and 300 give 1002.
    // Text that yields no numbers gives -1, which keeps the skin out of the group.
    int first = grid && !grid->empty() && !grid->front().empty() ? grid->front().front() : -1;
    if (first == 0 || first == 1002 || first == 1004) s.unlockByCash.push_back(row);
    if (IsUnlocked(row.SkinId)) ++s.unlockByCashCount;
  }
  s.downloading = false;
}

// A skin already on the list is ignored. The id is erased before the second event because the
// cells read the list again on it, and would otherwise keep showing their loading mark.
void SkinManager::DownloadSkin(int skinId) {
  SkinState& s = S();
  for (int id : s.downloadingSkin)
    if (id == skinId) return;
  s.downloadingSkin.push_back(skinId);
  EventManager::Dispatch("DownloadingStatus");
  std::erase(s.downloadingSkin, skinId);
  EventManager::Dispatch("DownloadingStatus");
  UseSkin(skinId);
  s.downloading = false;
}

void SkinManager::UseSkin(int skinId) {
  // The switch follows the skin shop's choice; without a skin shop the caller's skin is applied.
  if (ISkinShopView* shop = LiveSkinShopView(); shop && shop->ChosenSkinId() != skinId) return;
  ChangeSkin(skinId, false);
  if (ISkinnedPlayView* play = LiveSkinnedPlayView()) play->ApplySelectedSkin();
  S().usingSkin = skinId;
  EventManager::Dispatch("RefreshSkinShopView");
  EventManager::Dispatch("DownloadingStatus");
}

// The pools are found through the selected id, so the new id must be saved last: going from 2001
// to 2002 has to destroy the pools under "Skin2001/". Saving first would destroy the new skin's
// pools and leave the old ones.
void SkinManager::ChangeSkin(int skinId, bool /*unlock*/) {
  for (const std::string& path : PoolPaths(selectedSkinId())) ObjectPool::DestroyPool(path);
  if (ISkinnedPlayView* play = LiveSkinnedPlayView()) play->RemoveSkinEffects();
  SetSelectedSkinId(skinId);
}
