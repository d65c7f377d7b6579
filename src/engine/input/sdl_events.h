#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace engine {

class InputState;

// Maps a window position (pixels, origin top left) to screen pixels (origin bottom left); returns
// false when the point lies outside the game's area (the letterbox bars).
using WindowToScreen = std::function<bool(float wx, float wy, Vector2* screen)>;

// Translates one SDL event into queued input events. Touch fingers get the lowest free pointer ids;
// the mouse's left button is pointer 0. Returns true when the event was input.
class SdlInputTranslator {
 public:
  bool Translate(const SDL_Event& ev, const WindowToScreen& map, int windowW, int windowH, InputState& input);

 private:
  int PointerFor(long long fingerId, bool create);
  void Release(long long fingerId);
  static constexpr int kMax = 10;
  long long fingers_[kMax] = {};
  bool used_[kMax] = {};
  bool mouseDown_ = false;
};

KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace engine
