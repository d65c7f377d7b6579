#pragma once
#include "engine/core/component.h"

// Destroys its object `stayTime` seconds of scaled time after it first runs.
class SelfDestroy : public engine::Component {
 public:
  explicit SelfDestroy(float stay = 0) : stayTime(stay) {}
  float stayTime = 0;

 protected:
  void Start() override;
};
