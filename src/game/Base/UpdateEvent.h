#pragma once
#include "Event/IArg.h"

// One timed per-frame callback of CoroutineManager. A negative duration runs until ended by hand.
struct UpdateEvent {
  float timeCount = 0;  // elapsed, in seconds of its list's clock
  float time = 0;       // duration in seconds; negative means endless
  Action updateAction;  // every frame while running
  Action endAction;     // once when the duration is reached
  bool endOringin = false;

  bool end() const { return endOringin; }
  // Writing the ended mark restarts the count.
  void set_end(bool v) {
    endOringin = v;
    timeCount = 0;
  }
};
