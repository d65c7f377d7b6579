/*
 * Taps the scene once and follows the pooled effect object from the touch point back to its pool,
 * then checks that a disabled effect ignores a tap.
 */
#include <gtest/gtest.h>

#include "Base/ObjectPool.h"
#include "Tool/ClickEffect.h"
#include "engine/input/input.h"
#include "game/support/view_scene.h"

namespace {

TEST(TapEffect, OnePooledInstancePerTapAtTheTouchPointBackAfterFourTenths) {
  viewtest::ViewScene scene;
  auto* effect = scene.app->gameObject()->AddComponent<ClickEffect>();
  effect->Init();
  engine::Input::InjectPointerDown(0, {200, 300});
  scene.Step();
  engine::Input::InjectPointerUp(0, {200, 300});
  engine::GameObject* fx = nullptr;
  // Instances sit two levels below uiPool, and the active one is the one being shown.
  for (engine::Transform* t : scene.app->uiPool->children())
    for (engine::Transform* c : t->children())
      if (c->gameObject()->activeSelf()) fx = c->gameObject();
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform()->position().x, 200, 0.5f);
  EXPECT_NEAR(fx->transform()->position().y, 300, 0.5f);
  scene.Seconds(0.5f);
  EXPECT_FALSE(fx->activeSelf());  // back in its pool
  EXPECT_EQ(ObjectPool::IdleCount(effect->key), 1u);
  effect->SetEnable(false);
  engine::Input::InjectPointerDown(0, {200, 300});
  scene.Step();
  // A new effect would have taken the idle instance and left 0 here.
  EXPECT_EQ(ObjectPool::IdleCount(effect->key), 1u);
}

}  // namespace
