#pragma once
#include <string>

#include "engine/core/math.h"

// One chart event: its time in milliseconds (the file's time plus the reader's shift) and its kind.
struct Rhythm {
  float time = 0;
  std::string pressKey;
  int index = 0;
  int style = 0;
  int line = 0;
  engine::Vector3 pos;
  bool haveInsert = false;
  bool check = false;

  Rhythm() = default;
  Rhythm(float t, std::string key, int idx, int se, engine::Vector3 ps)
      : time(t), pressKey(std::move(key)), index(idx), style(se), pos(ps) {}
};

// Orders events by time; NaN comes before every number and equal times compare equal.
struct RhythmComparer {
  static int Compare(const Rhythm& x, const Rhythm& y);
  bool operator()(const Rhythm& x, const Rhythm& y) const { return Compare(x, y) < 0; }
};
