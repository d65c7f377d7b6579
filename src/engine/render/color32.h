#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// A colour of four bytes (r, g, b, a), as vertex colours and pixels store it.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(Color c)  // NOLINT: converts like the engines the game was written for
      : r(To8(c.r)), g(To8(c.g)), b(To8(c.b)), a(To8(c.a)) {}
  operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }  // NOLINT
  constexpr bool operator==(const Color32&) const = default;
  static Color32 Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    auto l = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t + 0.5f); };
    return {l(x.r, y.r), l(x.g, y.g), l(x.b, y.b), l(x.a, y.a)};
  }
  static uint8_t To8(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }
};

}  // namespace engine
