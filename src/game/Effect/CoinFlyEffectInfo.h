#pragma once
#include <array>

#include "engine/core/math.h"

namespace engine {
class Image;
}

// One coin scattered by the first step of the collect, waiting for the second.
struct CoinFlyEffectInfo {
  engine::Vector3 originalPos;  // where the scatter started
  engine::Image* coin = nullptr;
  engine::Vector3 pos;  // where the coin rests
  std::array<engine::Vector3, 2> line{};
  int idx = 0;
  CoinFlyEffectInfo() = default;
  CoinFlyEffectInfo(engine::Image* c, engine::Vector3 p, std::array<engine::Vector3, 2> l, engine::Vector3 origin,
                    int i)
      : originalPos(origin), coin(c), pos(p), line(l), idx(i) {}
};
