/*
 * Turns queued input events into the touch, mouse, key and text state that the rest of a frame
 * reads. The Inject functions only queue; once per frame the input phase runs ProcessFrame, which
 * clears last frame's one-frame state, takes the whole queue and applies the events in order.
 * Pointer, hover and wheel events that take effect are then passed on to the listeners.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/loop/engine.h"

namespace engine {

InputState::InputState() {
  if (Engine* e = Engine::Current())
    hook_ = e->AddHook(
        FramePhase::Input, [this] { ProcessFrame(); }, 0);
  // These sizes are no limits; they spare the usual frame from allocating.
  queue_.reserve(64);
  processing_.reserve(64);
  keyEvents_.reserve(64);
  touches_.reserve(10);
}

InputState::~InputState() {
  // The hook's lambda holds this, so it must not outlive the object.
  if (Engine* e = Engine::Current(); e && hook_) e->RemoveHook(hook_);
}

int InputState::AddListener(Listener fn) {
  int id = nextListener_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void InputState::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

// Resets what lasts one frame and keeps what is held: held_, mouseHeld_ and mousePosition_ stay. A
// lifted touch remains in the list for the rest of its frame, so readers can see its end, and is
// dropped here in the next.
void InputState::BeginFrame() {
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  down_.fill(false);
  up_.fill(false);
  keyEvents_.clear();
  wheel_ = {};
  text_.clear();
}

// Skips touches that ended this frame, so a lifted finger counts as up at once. The pointer is
// valid only until touches_ changes.
Touch* InputState::Find(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

// The cast shares the one search; Find itself changes nothing.
const Touch* InputState::FindTouch(int id) const { return const_cast<InputState*>(this)->Find(id); }

int InputState::PressedCount() const {
  int n = 0;
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ++n;
  return n;
}

// Of the mouse buttons just button 0 counts, which pointer 0 drives.
bool InputState::anyKey() const { return std::find(held_.begin(), held_.end(), true) != held_.end() || mouseHeld_[0]; }
bool InputState::anyKeyDown() const {
  return std::find(down_.begin(), down_.end(), true) != down_.end() || mouseDown_[0];
}

// How a case ends matters: break leads to the listener loop below, return skips it. Ignored
// pointer events, keys, mouse buttons and text thus never reach the listeners.
void InputState::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown: {
      if (Find(e.id)) return;  // already down: a repeated press is ignored
      // Lifted earlier in this frame and down again: the new press takes the finger's place, so a
      // quick re-press is not counted as a second finger.
      touches_.erase(
          std::remove_if(touches_.begin(), touches_.end(), [&e](const Touch& t) { return t.fingerId == e.id; }),
          touches_.end());
      touches_.push_back({e.id, e.position, {}, e.position, TouchPhase::Began});
      if (e.id == 0) {
        mouseHeld_[0] = true;
        mouseDown_[0] = true;
        mousePosition_ = e.position;
      }
      break;
    }
    case T::PointerMove: {
      Touch* t = Find(e.id);
      if (!t) return;
      // Moves within a frame add up: from x 10 to 14 and then 20, the delta is 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that starts and moves in the same frame stays Began, so its start is not lost to
      // readers.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      if (e.id == 0) mousePosition_ = e.position;
      break;
    }
    case T::PointerUp:
    case T::PointerCancel: {
      Touch* t = Find(e.id);
      if (!t) return;
      // A cancel keeps the touch's last position, since its event carries no real one.
      if (e.type == T::PointerUp) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
      }
      t->phase = e.type == T::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.id == 0) {
        mouseHeld_[0] = false;
        mouseUp_[0] = true;
        if (e.type == T::PointerUp) mousePosition_ = e.position;
      }
      break;
    }
    case T::Hover:
      mousePosition_ = e.position;
      break;
    case T::Wheel:
      wheel_ += e.delta;
      break;
    case T::KeyDown:
      if (e.key == KeyCode::None || held_[Idx(e.key)]) return;  // key repeat is not a new press
      held_[Idx(e.key)] = true;
      down_[Idx(e.key)] = true;
      keyEvents_.push_back({e.key, true});
      return;
    case T::KeyUp:
      // A key pressed and released within one frame ends with down_ and up_ both true and held_
      // false.
      if (e.key == KeyCode::None || !held_[Idx(e.key)]) return;
      held_[Idx(e.key)] = false;
      up_[Idx(e.key)] = true;
      keyEvents_.push_back({e.key, false});
      return;
    case T::MouseButtonDown:
    case T::MouseButtonUp:
      // Just buttons 1 and 2 are taken here, which also keeps the index in range; button 0 follows
      // pointer 0.
      if (e.id > 0 && e.id < 3) {
        bool downEv = e.type == T::MouseButtonDown;
        mouseHeld_[static_cast<size_t>(e.id)] = downEv;
        (downEv ? mouseDown_ : mouseUp_)[static_cast<size_t>(e.id)] = true;
      }
      return;
    case T::Text:
      text_ += e.text;
      return;
  }
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].fn) listeners_[i].fn(e);
}

void InputState::ProcessFrame() {
  // Must come before the events are applied, or it would wipe the presses they set.
  BeginFrame();
  processing_.clear();
  processing_.swap(queue_);  // events queued by listeners wait for the next frame
  for (InputEvent& e : processing_) {
    if (e.type == InputEvent::Type::Wheel) e.position = mousePosition_;  // the wheel acts where the mouse is now
    Apply(e);
  }
  processing_.clear();
}

// Call only while an engine is current.
InputState& Input::State() { return Engine::Current()->Service<InputState>(); }

namespace {
void Q(InputEvent::Type t, int id, Vector2 pos) {
  InputEvent e;
  e.type = t;
  e.id = id;
  e.position = pos;
  Input::State().Queue(std::move(e));
}
}  // namespace

void Input::InjectPointerDown(int id, Vector2 pos) { Q(InputEvent::Type::PointerDown, id, pos); }
void Input::InjectPointerMove(int id, Vector2 pos) { Q(InputEvent::Type::PointerMove, id, pos); }
void Input::InjectPointerUp(int id, Vector2 pos) { Q(InputEvent::Type::PointerUp, id, pos); }
// The zero position is a filler that Apply does not copy into the touch.
void Input::InjectPointerCancel(int id) { Q(InputEvent::Type::PointerCancel, id, {}); }
void Input::InjectHover(Vector2 pos) { Q(InputEvent::Type::Hover, 0, pos); }
void Input::InjectWheel(Vector2 delta) {
  InputEvent e;
  e.type = InputEvent::Type::Wheel;
  e.delta = delta;
  State().Queue(std::move(e));
}
void Input::InjectKeyDown(KeyCode k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = k;
  State().Queue(std::move(e));
}
void Input::InjectKeyUp(KeyCode k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyUp;
  e.key = k;
  State().Queue(std::move(e));
}
void Input::InjectText(std::string text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = std::move(text);
  State().Queue(std::move(e));
}

}  // namespace engine
