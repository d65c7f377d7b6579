// Opens the display as a headless surface for the benchmarks that draw.
#pragma once

#include <string>

#include "engine/render/display.h"

namespace benchsetup {

inline bool OpenHeadlessDisplay() {
  engine::DisplayOptions o;
  o.headless = true;
  std::string err;
  return engine::Display::Current().Open(o, &err);
}

}  // namespace benchsetup
