/*
 * Injects keys, pointers and wheel movement, steps the engine and reads back the resulting Input
 * state. Presses, releases and movement describe one frame and are gone after the next step, while
 * held keys and touches carry over. Within a frame the order of events is kept, both in the key
 * event list and for listeners.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/loop/engine.h"

using namespace engine;

namespace {

TEST(Input, KeysAreDownHeldAndUpPerFrame) {
  Engine eng;
  Input::InjectKeyDown(KeyCode::F4);
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F4));
  EXPECT_TRUE(Input::GetKey(KeyCode::F4));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::F4));
  Input::InjectKeyDown(KeyCode::F4);  // a repeat is no new press
  eng.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F4));
  EXPECT_TRUE(Input::GetKey(KeyCode::F4));
  Input::InjectKeyUp(KeyCode::F4);
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::F4));
  EXPECT_FALSE(Input::GetKey(KeyCode::F4));
  eng.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::F4));
  // Pressed and released within one frame: both edges are seen.
  Input::InjectKeyDown(KeyCode::A);
  Input::InjectKeyUp(KeyCode::A);
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_STREQ(KeyCodeName(KeyCode::F4), "F4");
}

TEST(Input, EventsOfOneFrameAreSeenInTheOrderTheyHappened) {
  Engine eng;
  auto keys = [] {
    std::vector<std::pair<KeyCode, bool>> out;
    for (const KeyEvent& e : Input::keyEvents()) out.emplace_back(e.key, e.down);
    return out;
  };
  using P = std::vector<std::pair<KeyCode, bool>>;
  // Press, release, press of one key and a press of another, all within one frame.
  Input::InjectKeyDown(KeyCode::A);
  Input::InjectKeyUp(KeyCode::A);
  Input::InjectKeyDown(KeyCode::S);
  Input::InjectKeyDown(KeyCode::A);
  Input::InjectKeyDown(KeyCode::A);  // a repeat while held is no press
  eng.Step(1 / 60.0);
  // Five injections give four events, because the repeat of A while held is dropped. The list also
  // keeps the order between keys, which the per-key flags cannot show: S falls between A's release
  // and its second press.
  EXPECT_EQ(keys(), (P{{KeyCode::A, true}, {KeyCode::A, false}, {KeyCode::S, true}, {KeyCode::A, true}}));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  // Held from the frame before: a release and a new press within one frame.
  Input::InjectKeyUp(KeyCode::A);
  Input::InjectKeyDown(KeyCode::A);
  eng.Step(1 / 60.0);
  EXPECT_EQ(keys(), (P{{KeyCode::A, false}, {KeyCode::A, true}}));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  eng.Step(1 / 60.0);
  EXPECT_TRUE(keys().empty());

  // Pointer events reach the listeners one by one in the same order: down, up, down of one finger.
  std::vector<std::pair<InputEvent::Type, int>> seen;
  // The count is read inside the callback, so the 1, 0, 1 expected below shows that the state
  // changes event by event and not once for the whole frame.
  int listener = Input::State().AddListener(
      [&](const InputEvent& e) { seen.emplace_back(e.type, Input::State().PressedCount()); });
  Input::InjectPointerDown(2, {10, 10});
  Input::InjectPointerUp(2, {10, 10});
  Input::InjectPointerDown(2, {10, 60});
  eng.Step(1 / 60.0);
  using T = InputEvent::Type;
  EXPECT_EQ(seen, (std::vector<std::pair<T, int>>{{T::PointerDown, 1}, {T::PointerUp, 0}, {T::PointerDown, 1}}));
  ASSERT_NE(Input::State().FindTouch(2), nullptr);
  // The second press of finger 2 continues the same touch entry, which takes the last injected
  // position and reports Began.
  EXPECT_EQ(Input::State().FindTouch(2)->position, Vector2(10, 60));
  EXPECT_EQ(Input::touchCount(), 1) << "one finger, not an ended touch and a new one";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The callback refers to seen, which is destroyed before eng, so it is removed while both still
  // exist.
  Input::State().RemoveListener(listener);
}

TEST(Input, TouchesFollowTheirPhasesAndPointerZeroIsTheMouse) {
  Engine eng;
  Input::InjectPointerDown(0, {10, 20});
  Input::InjectPointerDown(3, {100, 200});
  eng.Step(1 / 60.0);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Finger 0 doubles as mouse button 0 and sets the mouse position. Finger 3, pressed in the same
  // frame, does not affect either.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::InjectPointerMove(3, {110, 190});
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // Movement since the last frame: (110 - 100, 190 - 200).
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, -10));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::InjectPointerUp(0, {12, 22});
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::touchCount(), 2) << "an ended touch is seen for one frame";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::touchCount(), 1);
  // Indexes shift when a touch goes away: finger 3 moves from index 1 to index 0. Code that
  // follows a finger over several frames has to compare fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Input::InjectPointerCancel(3);
  Input::InjectWheel({0, 2});
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::touchCount(), 0);
  // Wheel movement does not accumulate; a frame without wheel input reads zero.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

}  // namespace
