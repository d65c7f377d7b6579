#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One day of the sign-in page: its label, award slots, the "received" mark and its look by status
// (0 claimed, 1 today's reward not yet claimed, 2 coming; -1 until first set).
class DailyBonusItem : public engine::Component {
 public:
  std::vector<engine::Image*> DarkImages;
  std::vector<engine::Image*> LightImages;
  engine::GameObject* beforeGet = nullptr;
  engine::GameObject* received = nullptr;
  engine::Text* title = nullptr;
  int status = -1;
  engine::Sequence sq;

  void SetStatus(int statusNum);
  // The claim animation: sound, animator, colours tweened to the claimed look over 1 s.
  void SetStatus();
  void Click();

  static const engine::Color kLight;
  static const engine::Color kDark;
  static const engine::Color kComingLight;
  static const engine::Color kComingDark;

 protected:
  void Awake() override;
};
