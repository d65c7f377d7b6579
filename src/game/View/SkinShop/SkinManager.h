#pragma once
#include <string>
#include <vector>

#include "Config/SkinConfig.h"

// The play field's skins: the selected skin (encrypted "selectedSkinId", 2001 when none), the skin
// applied to the play view, the group of skins offered for currency, and the switch from one skin
// to another. Skin lock flags are the plain "{id}Lock" (1 locked, 0 unlocked; absent: locked); 2001
// is always unlocked. State per engine.
class SkinManager {
 public:
  static int selectedSkinId();
  static void SetSelectedSkinId(int skinId);
  static int& usingSkin();
  static std::vector<SkinConfig>& unlockByCash();
  static int& unlockByCashCount();
  static std::vector<int>& downloadingSkin();
  static bool& downloading();

  static void Init();
  static void DownloadSkin(int skinId);
  static void UseSkin(int skinId);
  static void ChangeSkin(int skinId, bool unlock);

  static std::string LockKey(int skinId) { return std::to_string(skinId) + "Lock"; }
  static bool IsUnlocked(int skinId);
  // The three object pools of a skin: light tile, long tile, judgement line.
  static std::vector<std::string> PoolPaths(int skinId);
};
