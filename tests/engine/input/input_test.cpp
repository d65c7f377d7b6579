#include "engine/input/input.h"

#include <gtest/gtest.h>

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

TEST(Input, TouchesFollowTheirPhasesAndPointerZeroIsTheMouse) {
  Engine eng;
  Input::InjectPointerDown(0, {10, 20});
  Input::InjectPointerDown(3, {100, 200});
  eng.Step(1 / 60.0);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::InjectPointerMove(3, {110, 190});
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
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
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Input::InjectPointerCancel(3);
  Input::InjectWheel({0, 2});
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
  eng.Step(1 / 60.0);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

}  // namespace
