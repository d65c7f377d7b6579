#pragma once
#include "engine/core/component.h"

// Turns its object about the view axis while enabled (skin decorations that rotate while held).
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = -180.f;

 protected:
  void Update() override;
};
