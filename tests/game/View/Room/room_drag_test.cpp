/*
 * Feeds injected fingers and wheel notches to the room's drag control and checks where the two
 * room layers end up in position and scale. Each injection is followed by a Step, so that a frame
 * handles it before the result is read. The fixture opens a new room for each test. The gesture
 * tests begin with Zoom, because an open room alone leaves dragging off.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/View/Room/room_scene.h"

using engine::Input;
using engine::Vector2;
using roomtest::RoomScene;

namespace {

struct Camera : ::testing::Test {
  RoomScene s;
  RoomDrag* drag = nullptr;
  void SetUp() override {
    s.Open();
    drag = RoomDrag::Instance;
    // A failure here keeps the test body from running, so the tests use drag without a null check.
    ASSERT_NE(drag, nullptr);
  }
  engine::RectTransform* Room() const { return s.view->roomRoot.Get(); }
  engine::RectTransform* Skin() const { return s.view->roleParent.Get(); }
  void Zoom(float z) {
    // Both layers take the scale before OnRefreshRange, because the pan limits follow from it:
    // ±320 sideways becomes ±480 at zoom 1.5 and nothing at 0.8.
    for (auto* l : {Room(), Skin()}) l->set_localScale({z, z, z});
    drag->OnRefreshRange();
    drag->SetInputDrag(true);
  }
};

}  // namespace

TEST_F(Camera, OnlyTheRoomOpenIsNotADragSetAndTheLimitsComeFromTheChapter) {
  drag->SetInputDrag();
  EXPECT_FALSE(drag->InputDrag) << "the room alone is none of the three view sets";
  EXPECT_EQ(drag->LR_Range, (Vector2{-320, 320}));
  EXPECT_EQ(drag->UD_Range, (Vector2{-420, 420}));
  EXPECT_EQ(drag->scaleRange, (Vector2{0.8f, 1.5f}));
  ASSERT_EQ(drag->dragTargets.size(), 2u);
  EXPECT_EQ(drag->dragTargets[0].Get(), Skin());
  EXPECT_EQ(drag->dragTargets[1].Get(), Room());
}

TEST_F(Camera, OneFingerPansBothLayersWithinTheLimitsOfTheZoom) {
  Zoom(1.5f);  // full weighting: ±480 by ±630
  EXPECT_NEAR(drag->LR_Range_Temp.y, 480, 1e-3);
  EXPECT_NEAR(drag->UD_Range_Temp.x, -630, 1e-3);
  Input::InjectPointerDown(0, {300, 600});
  s.Step();
  Input::InjectPointerMove(0, {330, 620});
  s.Step();
  // 30 and 20 pixels × 720 / 720 × 50 × 1/60.
  EXPECT_NEAR(Room()->anchoredPosition().x, 25, 0.01);
  EXPECT_NEAR(Room()->anchoredPosition().y, 16.667f, 0.01);
  EXPECT_EQ(Room()->anchoredPosition(), Skin()->anchoredPosition());
  // Each move of 100 pixels is worth 83.3 units. From 25, five moves reach 441.7 and the sixth
  // would pass 480, so the remaining moves push against the limit.
  for (int i = 0; i < 40; ++i) {
    Input::InjectPointerMove(0, {330.f + 100 * (i + 1), 620});
    s.Step();
  }
  EXPECT_NEAR(Room()->anchoredPosition().x, 480, 1e-3) << "held at the limit";
  Input::InjectPointerUp(0, {4330, 620});
  s.Step();
  Vector2 rest = Room()->anchoredPosition();
  s.Seconds(0.5f);
  EXPECT_EQ(Room()->anchoredPosition(), rest) << "no inertia";
}

TEST_F(Camera, AtTheSmallestZoomTheRoomCannotBePanned) {
  Zoom(0.8f);
  Input::InjectPointerDown(0, {300, 600});
  s.Step();
  // 200 pixels would be worth about 167 units, but the limits are zero at the low end of
  // scaleRange.
  Input::InjectPointerMove(0, {500, 800});
  s.Step();
  EXPECT_EQ(Room()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Camera, TheWheelZoomsInStepsWithinTheChaptersRange) {
  Zoom(1);
  Input::InjectWheel({0, 1});
  s.Step();
  EXPECT_NEAR(Room()->localScale().x, 1.075f, 1e-4);
  EXPECT_NEAR(Skin()->localScale().y, 1.075f, 1e-4);
  // More notches than the range needs, so the last ones show that the scale stops exactly at the
  // limit.
  for (int i = 0; i < 20; ++i) {
    Input::InjectWheel({0, 1});
    s.Step();
  }
  EXPECT_FLOAT_EQ(Room()->localScale().x, 1.5f);
  for (int i = 0; i < 30; ++i) {
    Input::InjectWheel({0, -1});
    s.Step();
  }
  EXPECT_FLOAT_EQ(Room()->localScale().x, 0.8f);
  EXPECT_EQ(Room()->anchoredPosition(), (Vector2{0, 0})) << "positions shrink with the limits";
}

TEST_F(Camera, TwoFingersPinchAndLiftingOneGoesOnPanningWithoutAJump) {
  Zoom(1);
  Input::InjectPointerDown(0, {300, 600});
  s.Step();
  Input::InjectPointerDown(1, {400, 600});
  s.Step();
  Input::InjectPointerMove(1, {420, 600});  // 100 → 120 apart
  s.Step();
  EXPECT_NEAR(Room()->localScale().x, 1.2f, 1e-4);
  Input::InjectPointerMove(1, {900, 600});  // far past the largest zoom
  s.Step();
  EXPECT_FLOAT_EQ(Room()->localScale().x, 1.5f);
  Input::InjectPointerUp(1, {900, 600});
  s.Step();
  // Read after the frame that handles the lift, so a jump caused by the later move of finger 0
  // would show in the difference: 6 × 50 / 60 = 5.
  Vector2 before = Room()->anchoredPosition();
  Input::InjectPointerMove(0, {306, 600});
  s.Step();
  EXPECT_NEAR(Room()->anchoredPosition().x - before.x, 5, 0.01) << "6 pixels from where finger 0 was";
}

TEST_F(Camera, CloseUpsCentreThePieceAndTheCharacterForADialogueZoomsPastThePinchLimit) {
  int done = 0;
  drag->ObjectToCenter(s.view->rolerigParent.Get(), true, [&] { ++done; });
  EXPECT_FALSE(drag->InputDrag);
  // The close-up runs over time; by 0.35 s it has ended and called back once.
  s.Seconds(0.35f);
  EXPECT_NEAR(Room()->localScale().x, 1.5f * 1.8f, 1e-3);
  EXPECT_EQ(done, 1);
  // The character's feet land at the screen centre (no lift for the character).
  engine::Vector3 feet = s.view->rolerigParent->position();
  EXPECT_NEAR(feet.x, 360, 2);
  EXPECT_NEAR(feet.y, 640, 2);
  // Any other object lands 159.2 units higher (at zoom 1.5 from the chapter's maximum).
  engine::RectTransform* lamp = s.Piece("6")->rectTransform();
  drag->ObjectToCenter(lamp, false, nullptr);
  s.Seconds(0.35f);
  EXPECT_NEAR(Room()->localScale().x, 1.5f, 1e-3);
  engine::Vector3 p = lamp->position();
  EXPECT_NEAR(p.x, 360, 2);
  EXPECT_NEAR(p.y, 640 + 159.2f, 2);
}
