/*
 * Checks small display helpers one at a time: a swinging rotation, spectrum bar heights, named
 * animation events and a width fitter. The fixture owns the engine, and the tests that depend on
 * time step it at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tool/AudioVisualization2D.h"
#include "Tool/MotionWidgets.h"
#include "Tool/RigEventHelper.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

using engine::GameObject;

struct WidgetEffects : ::testing::Test {
  engine::Engine eng;
  void Frames(int n) { eng.StepFrames(n, 1.0 / 60.0); }
};

// Folds the angle into -180 to 180, so that a swing to the negative side reads as -30 and not as
// 330.
float Z(engine::Transform* t) {
  float z = std::fmod(t->localEulerAngles().z, 360.f);
  return z > 180 ? z - 360 : (z < -180 ? z + 360 : z);
}

TEST_F(WidgetEffects, RotationWithALimitSwingsAndResets) {
  auto* go = GameObject::Create("Disc");
  // Set before the component is added, so that a reset has to return to 5 and not to 0.
  go->transform()->set_localEulerAngles({0, 0, 5});
  auto* r = go->AddComponent<SelfRotation>();
  r->limit = 30;
  r->SetRotate(true);
  float lo = 0, hi = 0;
  // Four seconds, long enough to reach both limits. The tolerance below allows for a swing that
  // turns between two frames.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    lo = std::min(lo, Z(go->transform()));
    hi = std::max(hi, Z(go->transform()));
  }
  EXPECT_NEAR(hi, 30, 2.5f);
  EXPECT_NEAR(lo, -30, 2.5f);
  r->ResetRotate();
  EXPECT_FLOAT_EQ(Z(go->transform()), 5);
  // A reset leaves the speed positive, whichever way the disc was swinging.
  EXPECT_GT(r->speed, 0);
  Frames(10);
  EXPECT_FLOAT_EQ(Z(go->transform()), 5);  // stopped
}

TEST_F(WidgetEffects, SpectrumBarsInTheLastQuarterAreBoosted) {
  auto* go = GameObject::Create("Bars");
  auto* bars = go->AddComponent<AudioVisualization2D>();
  int n = 16;
  float small = 0.01f;
  // Bar 14 of 16: weight 0.5 + 2/16 × 50 × 0.25 = 2.0625, × 0.01 = 0.0206, × 5 in the last quarter.
  EXPECT_NEAR(bars->Target(14, n, small), 0.103f, 1e-3);
  // Bar 1 has the same weight as bar 14, 2.0625, but no factor of 5, so it stays near 0.0206.
  EXPECT_NEAR(bars->Target(1, n, small), (0.5f + 2.f / 16 * 12.5f) * small, 1e-4);
  EXPECT_GE(bars->Target(15, n, 0.3f), 1);  // a small sample fills a last-quarter bar
  // A negative sample gives an empty bar, not a negative height.
  EXPECT_FLOAT_EQ(bars->Target(2, n, -1), 0);
}

TEST_F(WidgetEffects, RigEventsRouteByNameAndRemoval) {
  auto* go = GameObject::Create("Rig");
  auto* helper = go->AddComponent<RigEventHelper>();
  int a = 0, b = 0;
  // Kept in variables because removal needs the same handler that was added.
  RigHandler ha = MakeRigHandler([&] { ++a; });
  RigHandler hb = MakeRigHandler([&] { ++b; });
  helper->AddCustomEventHandler("hit", ha);
  helper->AddCustomEventHandler("hit", hb);
  helper->HandleEvent("hit");
  helper->HandleEvent("unknown");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // Takes away ha alone, so the next "hit" still reaches hb.
  helper->RemoveCustomEventHandler("hit", ha);
  helper->HandleEvent("hit");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  helper->AddCustomEventHandler("hit", ha);
  helper->RemoveCustomEventHandler("hit", nullptr);  // no handler: every handler of the key goes
  EXPECT_EQ(helper->HandlerCount("hit"), 0u);
  helper->AddStartEventHandler(ha);
  helper->RemoveStartEventHandler(nullptr);  // the start form removes one only
  EXPECT_EQ(helper->HandlerCount(RigEventHelper::START_EVENT), 1u);
}

TEST_F(WidgetEffects, SizeFitterSumsActiveWidthsAtTheEndOfTheFrame) {
  auto* canvas = GameObject::Create("C");
  canvas->AddComponent<engine::Canvas>();
  auto* row = GameObject::Create("Row", canvas->transform());
  // Only "a" and "b" count, 100 + 50 = 150. The "ignore_me" child and the inactive one would add
  // 70 and 30.
  for (auto [name, w] : {std::pair{"a", 100.f}, std::pair{"b", 50.f}, std::pair{"ignore_me", 70.f}})
    GameObject::Create(name, row->transform())->rectTransform()->set_sizeDelta({w, 10});
  auto* hidden = GameObject::Create("c", row->transform());
  hidden->rectTransform()->set_sizeDelta({30, 10});
  hidden->SetActive(false);
  auto* fit = row->AddComponent<SizeFitter>();
  Frames(1);
  EXPECT_TRUE(fit->ifUse);
  EXPECT_FLOAT_EQ(row->rectTransform()->size().x, 150);
}

}  // namespace
