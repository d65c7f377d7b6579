#pragma once
#include <string>
#include <vector>

#include "Effect/CoinFlyEffectInfo.h"
#include "Main/Award.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ViewCoinFlyEffect;

// One award line on screen: an item frame with its icon and count, or an avatar frame. SetItem also
// grants what it shows when asked to.
class AwardItem : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Reward/AwardItem";

  engine::GameObject* normalItem = nullptr;
  engine::GameObject* avatarItem = nullptr;
  engine::GameObject* normalMask = nullptr;  // the "received" cover (optional)
  engine::Image* image = nullptr;
  engine::GameObject* adSign = nullptr;  // optional
  engine::Image* avatarImg = nullptr;
  engine::Text* text = nullptr;
  bool ShowX = true;
  bool init = false;

  // Shows the award and, with ifAddNow, grants it (sceneName names the grant for analytics). A cash
  // award with play coins needs both the fly effect and the scattered coins: then count + coin is
  // granted at once and the coins fly in after 0.5 s, raising the count text as they land.
  void SetItem(const Award& award, const std::string& sceneName, ViewCoinFlyEffect* coinFlyEffect,
               const std::vector<CoinFlyEffectInfo>* infos, bool ifAddNow);
  // Display only.
  void SetShowItem(const Award& award);
  // Display only, greyed when received.
  void SetShowItem(const Award& award, bool received);
  void Init();

 protected:
  void Awake() override { Init(); }

 private:
  void ShowFrame(bool item);
  void SetIcon(int id);
};
