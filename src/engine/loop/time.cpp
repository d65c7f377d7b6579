/*
 * Forwards the static Time accessors to the current engine's TimeState, looked up again on each
 * call, so an engine must be current whenever one is used.
 */
#include "engine/loop/time.h"

#include "engine/loop/engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current()->time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
int64_t Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
// Negative scales are stored as 0: -0.5 stops scaled time.
void Time::set_timeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::set_targetFrameRate(int fps) { T().targetFrameRate = fps; }

}  // namespace engine
