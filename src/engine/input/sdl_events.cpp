/*
 * Turns SDL mouse, touch, wheel, key and text events into InputEvents and queues them on the
 * InputState. Positions pass through the caller's window-to-screen map first. Mouse and fingers
 * share one set of pointer ids: a finger keeps its slot from down to up, and slot 0 also serves
 * the left button, so mouseDown_ and used_[0] keep the two from holding it together. Moves and
 * releases count only after an accepted press.
 */
#include "engine/input/sdl_events.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace engine {

KeyCode KeyFromSdl(int k) {
  // Letters, digits and function keys are mapped by offset, so each of these runs must stay
  // contiguous and in order in KeyCode. For example, SDLK_c is SDLK_a + 2 and becomes KeyCode::A +
  // 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    default:
      return KeyCode::None;
  }
}

// Looks for the finger's existing slot before taking a free one, so a known finger keeps its id.
// Slot 0 is passed over while the left button is held: the first finger then gets 1. Returns -1
// when all slots are taken, or when the finger is unknown and create is false.
int SdlInputTranslator::PointerFor(long long fingerId, bool create) {
  for (int i = 0; i < kMax; ++i)
    if (used_[i] && fingers_[i] == fingerId) return i;
  if (!create) return -1;
  for (int i = 0; i < kMax; ++i) {
    if (used_[i] || (i == 0 && mouseDown_)) continue;
    used_[i] = true;
    fingers_[i] = fingerId;
    return i;
  }
  return -1;
}

// Frees the slot for reuse by a later finger; an unknown finger changes nothing.
void SdlInputTranslator::Release(long long fingerId) {
  for (int i = 0; i < kMax; ++i)
    if (used_[i] && fingers_[i] == fingerId) used_[i] = false;
}

// True also covers input that is deliberately dropped; false means the event type is not handled
// here.
bool SdlInputTranslator::Translate(const SDL_Event& ev, const WindowToScreen& map, int windowW, int windowH,
                                   InputState& input) {
  InputEvent e;
  using T = InputEvent::Type;
  Vector2 pos;
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return true;  // synthesised from a touch we already take
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      bool inside = map(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), &pos);
      if (ev.button.button == SDL_BUTTON_LEFT) {
        // A press outside the game area, or while a finger holds pointer 0, leaves mouseDown_
        // false, so its release is dropped by the next check.
        if (down && (!inside || used_[0])) return true;
        if (!down && !mouseDown_) return true;
        mouseDown_ = down;
        e.type = down ? T::PointerDown : T::PointerUp;
        e.id = 0;
      } else {
        e.type = down ? T::MouseButtonDown : T::MouseButtonUp;
        // Right is 1; every other non-left button becomes 2.
        e.id = ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      }
      e.position = pos;
      input.Queue(std::move(e));
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      // The map's result is ignored, so a drag goes on outside the game area.
      map(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), &pos);
      e.type = mouseDown_ ? T::PointerMove : T::Hover;
      e.id = 0;
      e.position = pos;
      input.Queue(std::move(e));
      return true;
    }
    case SDL_MOUSEWHEEL:
      e.type = T::Wheel;
      e.delta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
      // Flipped scrolling reports both axes with opposite sign, so negating restores the usual
      // direction.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.delta = -e.delta;
      input.Queue(std::move(e));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // synthesised from the mouse
      // SDL gives finger positions as fractions of the window: x 0.5 in a window 800 wide is 400.
      bool inside = map(ev.tfinger.x * static_cast<float>(windowW), ev.tfinger.y * static_cast<float>(windowH), &pos);
      long long fid = static_cast<long long>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) {
        if (!inside) return true;
        int id = PointerFor(fid, true);
        if (id < 0) return true;
        e.type = T::PointerDown;
        e.id = id;
      } else {
        int id = PointerFor(fid, false);
        // Fingers whose press was refused have no slot, so their moves and release end here.
        if (id < 0) return true;
        e.type = ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
        e.id = id;
        // The id is already in the event, so the slot can be freed before queueing.
        if (ev.type == SDL_FINGERUP) Release(fid);
      }
      e.position = pos;
      input.Queue(std::move(e));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (ev.key.repeat) return true;
      e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      e.key = KeyFromSdl(ev.key.keysym.sym);
      // Keys without a KeyCode are consumed but not queued.
      if (e.key != KeyCode::None) input.Queue(std::move(e));
      return true;
    case SDL_TEXTINPUT:
      e.type = T::Text;
      e.text = ev.text.text;
      input.Queue(std::move(e));
      return true;
    default:
      return false;
  }
}

}  // namespace engine
