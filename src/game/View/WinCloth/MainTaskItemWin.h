#pragma once
#include <functional>

#include "Config/MainTaskConfig.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class UIButton;

// The task card of the win popup's outfit choice: a task's name, icon and music-coin cost; paying
// flies coins into the button and then spends them.
class MainTaskItemWin : public engine::Component {
 public:
  MainTaskConfig config;
  engine::Text* txt_name = nullptr;
  engine::Text* txt_cost = nullptr;
  engine::Text* txt_free = nullptr;
  engine::Image* img_icon = nullptr;
  UIButton* btn_purchase = nullptr;
  engine::Image* img_purchase = nullptr;
  engine::GameObject* coinIcon = nullptr;
  engine::GameObject* obj_light = nullptr;
  engine::ParticleSystem* stars = nullptr;
  engine::Tween tweenerStar;
  std::function<void()> begin;
  std::function<void()> success;

  void OnInit();
  void SetData(int id);
  void OnRefresh();
  void OnClickFinish();

 protected:
  void OnDisable() override;
};
