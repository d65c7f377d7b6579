#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One skin of the skin shop: its tile picture, lock, in-use label and the frame of the shop's
// chosen skin; a tap chooses it.
class SkinItem : public engine::Component {
 public:
  int skinId = 0;
  engine::Image* Lock = nullptr;
  engine::Image* lightslider = nullptr;
  engine::Image* StatusBg = nullptr;
  engine::Image* Selected = nullptr;
  engine::Text* Using = nullptr;
  engine::GameObject* loading = nullptr;
  engine::Component* rotation = nullptr;

  void SetData(int skinId);
  void RefreshData(ArgPtr arg);
  void DownloadingStatus(ArgPtr arg);
  void Click();

 protected:
  void Awake() override;
};
