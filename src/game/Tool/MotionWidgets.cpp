/*
 * Small components that rotate, follow, shift or resize their objects. Rotation and following work
 * every frame, the shift happens on each call, and the width fit runs once per enable.
 */
#include "Tool/MotionWidgets.h"

#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"

namespace {

// Maps an angle to -180..180, so 350 becomes -10 and can be compared with a symmetric limit.
float To180(float a) {
  a = std::fmod(a, 360.f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

void SelfRotation::Start() {
  start_ = transform()->localEulerAngles();
  started_ = true;
}

void SelfRotation::Update() {
  if (!rotate_switch) return;
  engine::Vector3 e = transform()->localEulerAngles();
  float z = To180(e.z);
  // A limit of 0 or less never reverses the spin.
  if (limit > 0 && std::fabs(z) >= limit) speed = -speed;
  transform()->set_localEulerAngles({e.x, e.y, z + engine::Time::deltaTime() * speed});
}

void SelfRotation::ResetRotate() {
  rotate_switch = false;
  if (started_) transform()->set_localEulerAngles(start_);
  // Reversals may have left the speed negative, so its sign is reset as well.
  speed = std::fabs(speed);
}

void PositionFollowing::LateUpdate() {
  // Runs after the Update calls, so it uses the position the target reached this frame.
  if (target) transform()->set_position(target->position() + engine::Vector3{0, 1, 0});
}

void posAmendTest::Amend() {
  // Only direct children move, and repeated calls add up.
  for (engine::Transform* c : transform()->children())
    if (auto* rt = c->gameObject()->rectTransform()) rt->set_anchoredPosition(rt->anchoredPosition() + offset);
}

void SizeFitter::OnEnable() { StartCoroutine(FitAtEndOfFrame()); }

engine::Coroutine SizeFitter::FitAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  float width = 0;
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    for (engine::Transform* c : t->children()) {
      engine::GameObject* go = c->gameObject();
      if (!go->activeInHierarchy()) continue;
      // Widths add up at every depth: a 100-wide child holding a 40-wide one gives 140. An
      // "ignore" name skips only that object's width, while an inactive object drops its whole
      // subtree.
      if (auto* rt = go->rectTransform(); rt && go->name().find("ignore") == std::string::npos) width += rt->size().x;
      walk(c);
    }
  };
  walk(transform());
  if (auto* rt = gameObject()->rectTransform()) rt->SetSizeWithCurrentAnchors(0, width);
  ifUse = true;
}
