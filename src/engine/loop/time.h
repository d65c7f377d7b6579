#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Mirrors the engines the game was written for: scaled and unscaled deltas,
// the delta capped at maximumDeltaTime, and a time scale where 0 stops scaled time.
struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

// Static view of the current engine's clock.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static float timeScale();
  static void set_timeScale(float s);
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
};

}  // namespace engine
