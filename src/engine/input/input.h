#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are screen pixels with the origin at the bottom left (y up).
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  Vector2 pressPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One raw input event as the frame's input phase processes it, in arrival order.
struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Hover,
    Wheel,
    KeyDown,
    KeyUp,
    MouseButtonDown,
    MouseButtonUp,
    Text
  };
  Type type = Type::PointerMove;
  int id = 0;        // pointer id (fingers; the mouse's left button is pointer 0) or mouse button
  Vector2 position;  // screen pixels, origin bottom left
  Vector2 delta;     // wheel delta (y > 0: away from the user)
  KeyCode key = KeyCode::None;
  std::string text;  // Text events
};

// One press or release of a key, as it happened within the frame.
struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
};

// The per-engine input state: touches, mouse, keys and wheel of the current frame. Events come from
// the window (SDL) or from Inject* calls; both are queued and applied at the start of the next frame
// (FramePhase::Input), one by one, so a press and a release in the same frame are both seen. Pointer
// events reach the listeners in the order they happened; key presses and releases are kept in that
// order too (keyEvents), so a release and a new press within one frame count as a new press.
class InputState {
 public:
  InputState();
  ~InputState();

  void Queue(InputEvent e) { queue_.push_back(std::move(e)); }
  // Called for every pointer, hover and wheel event right after the state has taken it in.
  using Listener = std::function<void(const InputEvent&)>;
  int AddListener(Listener fn);
  void RemoveListener(int id);

  // Applies the queued events (the frame's input phase calls this).
  void ProcessFrame();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  // Number of fingers down (touches not yet ended).
  int PressedCount() const;
  const Touch* FindTouch(int fingerId) const;

  Vector2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  Vector2 mouseScrollDelta() const { return wheel_; }

  bool GetKey(KeyCode k) const { return held_[Idx(k)]; }
  bool GetKeyDown(KeyCode k) const { return down_[Idx(k)]; }
  bool GetKeyUp(KeyCode k) const { return up_[Idx(k)]; }
  bool anyKey() const;
  bool anyKeyDown() const;
  // The frame's key presses and releases, in the order they happened (key repeats left out).
  const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
  const std::string& inputString() const { return text_; }

 private:
  static size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
  void BeginFrame();
  void Apply(const InputEvent& e);
  Touch* Find(int id);

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> processing_;
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vector2 wheel_;
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::vector<KeyEvent> keyEvents_;
  std::string text_;
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextListener_ = 1;
  int hook_ = 0;
};

// Static view of the current engine's input, plus the injection calls tests (and the window) use.
struct Input {
  static InputState& State();

  static int touchCount() { return State().touchCount(); }
  static Touch GetTouch(int i) { return State().GetTouch(i); }
  static Vector2 mousePosition() { return State().mousePosition(); }
  static bool GetMouseButton(int b) { return State().GetMouseButton(b); }
  static bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
  static bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
  static Vector2 mouseScrollDelta() { return State().mouseScrollDelta(); }
  static bool GetKey(KeyCode k) { return State().GetKey(k); }
  static bool GetKeyDown(KeyCode k) { return State().GetKeyDown(k); }
  static bool GetKeyUp(KeyCode k) { return State().GetKeyUp(k); }
  static bool anyKey() { return State().anyKey(); }
  static bool anyKeyDown() { return State().anyKeyDown(); }
  static const std::vector<KeyEvent>& keyEvents() { return State().keyEvents(); }
  static const std::string& inputString() { return State().inputString(); }

  // Injection: applied at the start of the next frame. Positions in screen pixels, origin bottom left.
  static void InjectPointerDown(int id, Vector2 pos);
  static void InjectPointerMove(int id, Vector2 pos);
  static void InjectPointerUp(int id, Vector2 pos);
  static void InjectPointerCancel(int id);
  static void InjectHover(Vector2 pos);
  static void InjectWheel(Vector2 delta);
  static void InjectKeyDown(KeyCode k);
  static void InjectKeyUp(KeyCode k);
  static void InjectText(std::string text);
};

}  // namespace engine
