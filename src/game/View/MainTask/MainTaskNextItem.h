#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

// The task list's row that offers the next chapter, with its resident's head: a tap moves the room
// and the task chain into that chapter.
class MainTaskNextItem : public engine::Component {
 public:
  engine::Image* Icon = nullptr;
  engine::GameObject* obj_light = nullptr;
  engine::ParticleSystem* star = nullptr;
  engine::Tween tweenerStar;

  // Finds the children and registers the button (called by the task list when it is created).
  void Init();
  void OnRefresh();
  void OnClickNext();

 protected:
  void OnDisable() override;
};

// The looping sparkle of an affordable task or the next-chapter row: every 2.216 s, first after
// 0.65 s, the particle effect restarts.
engine::Tween StartTaskSparkle(engine::ParticleSystem* star);
