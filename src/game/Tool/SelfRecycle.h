#pragma once
#include "engine/core/component.h"

// Hands its own object back to its pool after `time` seconds of scaled time. A time set with the
// template applies to the first activation only; later returns follow Init calls.
class SelfRecycle : public engine::Component {
 public:
  explicit SelfRecycle(float keepTime = 0) : time(keepTime) {}
  float time = 0;
  bool recycle = false;  // a return is pending

  // Does nothing while a return is pending; else waits keepTime, then recycles the object.
  void Init(float keepTime);

 protected:
  void OnEnable() override;
};
