#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// The status of an item by its variety (a balance, a lock flag or a counter) and the granting of one
// item, with the analytics event "obtain" for what is granted.
class ItemManager {
 public:
  // 101: the balance; 102: the skin's lock flag (1 when never stored); 103: the counter under the id's
  // decimal text (1 stored and returned when absent); 108: 0 for the avatar 8007, else its lock flag;
  // any other variety -1.
  static int GetItemStatus(int variety, int id);
  // The sprite of the item's Items_IconFileName from the atlases; null when blank or absent.
  static std::shared_ptr<engine::Sprite> GetItemIcon(int id);
  // Grants an item: currencies and energy add num; skins and avatars take num as their new lock flag
  // (0 unlocks); music items add num to their counter; other varieties are ignored.
  static void AddItemStatus(int variety, int id, int num, const std::string& sceneName);

  static constexpr int kDefaultAvatar = 8007;
  // The plain lock key of a skin or an avatar: "{id}Lock".
  static std::string LockKey(int id);
};
