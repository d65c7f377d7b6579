#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween.h"

// A breathing scale: while enabled the object scales from 1 to `size` and back at `speed` per
// second, forever; disabled, it stops at scale 1.
class ZoomEffect : public engine::Component {
 public:
  float speed = 0.5f;
  float size = 0.9f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween tw_;
};
