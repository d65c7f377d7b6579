#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"

namespace engine {
class Transform;
}

// Turns about z at `speed` degrees per second while switched on; with a limit it swings between
// -limit and +limit.
class SelfRotation : public engine::Component {
 public:
  float speed = 100;
  float limit = 0;
  bool rotate_switch = false;

  void SetRotate(bool on) { rotate_switch = on; }
  // Stops, restores the start angles and makes the speed positive.
  void ResetRotate();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 start_;
  bool started_ = false;
};

// After each frame's updates its position is the target's plus (0, 1, 0).
class PositionFollowing : public engine::Component {
 public:
  engine::Transform* Target() const { return target; }
  void set_Target(engine::Transform* t) { target = t; }
  engine::Transform* target = nullptr;

 protected:
  void LateUpdate() override;
};

// Adds `offset` to the anchored position of each direct child.
class posAmendTest : public engine::Component {
 public:
  engine::Vector2 offset;
  void Amend();
};

// Fits its width, at the end of the frame it is enabled in, to the sum of the widths of every active
// rectangle under it whose name does not contain "ignore".
class SizeFitter : public engine::Component {
 public:
  bool ifUse = false;

 protected:
  void OnEnable() override;

 private:
  engine::Coroutine FitAtEndOfFrame();
};
