#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

// One point of a character's walk.
struct PathValue {
  engine::Vector2 pos;      // anchored position of the character anchor here
  bool start_flip = false;  // mirror when leaving for this point (the walk then starts 0.2 s late)
  bool end_flip = false;    // mirror on arriving here
  bool auto_flip = false;   // on leaving for this point, mirror when not facing the way
  float end_top = 0;        // depth (anchored z) taken on arriving
  bool pause = false;       // idle here
  float time = 0;           // idle length; a pause is made only above 2 s
};

struct TownValue {
  std::string pathName;
  std::vector<PathValue> path;
};

// The walks of the room characters, one per chapter in chapter order (index = chapter − 101), read
// once from the built-in resource "MovePath" (assets/MovePath.json).
class MovePath {
 public:
  static MovePath* inst;  // loaded on first use (Get); one per engine
  std::vector<TownValue> paths;

  // The loaded record (a missing or bad resource is logged and gives no paths).
  static MovePath* Get();
  // {"paths":[{"pathName":..., "path":[{"pos":[x,y], "start_flip", "end_flip", "auto_flip",
  //   "end_top", "pause", "time"}]}]}; false with the reason on bad text.
  static bool Parse(const std::string& text, MovePath& out, std::string* error);
};
