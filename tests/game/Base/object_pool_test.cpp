/*
 * Checks how ObjectPool hands out, takes back and drops instances, and how SelfRecycle and
 * SelfDestroy end an object's use after a set time. The fixture registers its templates once and
 * gives every test a fresh AppManager carrying the two parents under which the pool places its
 * roots. Destruction becomes visible after a stepped frame, so the tests hold a Ref, step, and
 * then check that it has turned false.
 */
#include <gtest/gtest.h>

#include "Base/AppManager.h"
#include "Base/ObjectPool.h"
#include "Tool/SelfDestroy.h"
#include "Tool/SelfRecycle.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

using engine::GameObject;

namespace {

struct Pools : ::testing::Test {
  engine::Engine eng;
  AppManager* app = nullptr;
  // Runs once for the whole suite, because templates stay registered from one test to the next.
  static void SetUpTestSuite() {
    engine::Templates::Register("Test/Pool/Sound",
                                [](engine::Transform* p) { return GameObject::Create("Sound", p, false); });
    engine::Templates::Register("Test/Pool/Item", [](engine::Transform* p) { return GameObject::Create("Item", p); });
    engine::Templates::Register("Test/Pool/Other", [](engine::Transform* p) { return GameObject::Create("Other", p); });
    engine::Templates::Register("Test/Pool/Fx.prefab", [](engine::Transform* p) {
      auto* go = GameObject::Create("Fx", p, false);
      // This 0.5 s wait belongs to the template and applies to the first use of an instance.
      go->AddComponent<SelfRecycle>(0.5f);
      return go;
    });
  }
  void SetUp() override {
    engine::Log::Clear();
    auto* root = GameObject::Create("AppManager", nullptr, false);
    app = root->AddComponent<AppManager>();
    app->set_enabled(false);  // the root's references only; no launch sequence
    app->objectPool = GameObject::Create("ObjectPool", root->transform(), false)->transform();
    app->uiPool = GameObject::Create("UIPool", root->transform())->transform();
    // The index in this list is the layer, so Other is 0 and Item is 1.
    app->uiLayer = {"Test/Pool/Other", "Test/Pool/Item"};
    // The pool is static and would otherwise still refer to the objects of the previous test.
    ObjectPool::Init();
  }
};

}  // namespace

TEST_F(Pools, IdleInstanceIsReusedOldestFirst) {
  GameObject* a = ObjectPool::GetObject("Test/Pool/Sound", true);
  GameObject* b = ObjectPool::GetObject("Test/Pool/Sound", true);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // Slashes of the path become "~" in the name, and the pool's root bears the same name as its
  // instances.
  EXPECT_EQ(a->name(), "Test~Pool~Sound");
  engine::Transform* root = app->objectPool->Find("Test~Pool~Sound");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(a->transform()->parent(), root);
  ObjectPool::Recycle(a);
  EXPECT_FALSE(a->activeSelf());
  // An idle instance is moved far away as well as switched off.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 10000);
  ObjectPool::Recycle(b);
  // Instances come back in the order they were recycled: a went in first, so it comes out first.
  // Taking the latest one would return b here.
  EXPECT_EQ(ObjectPool::GetObject("Test/Pool/Sound", true), a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(ObjectPool::GetObject("Test/Pool/Sound", true), b);
}

TEST_F(Pools, RepeatRecycleAndForeignObjects) {
  GameObject* a = ObjectPool::GetObject("Test/Pool/Sound", true);
  ObjectPool::Recycle(a);
  // The second call must not queue the instance again, or two later callers would be handed the
  // same object.
  ObjectPool::Recycle(a);
  EXPECT_TRUE(engine::Log::Contains("can not Recycle repeat, name=Test~Pool~Sound"));
  EXPECT_EQ(ObjectPool::IdleCount("Test/Pool/Sound"), 1u);
  GameObject* stranger = GameObject::Create("stranger");
  engine::Ref<GameObject> ref(stranger);
  // An object that belongs to no pool is destroyed, not kept, which the Ref shows after the next
  // frame.
  ObjectPool::Recycle(stranger);
  EXPECT_TRUE(engine::Log::Contains("not find pool name=stranger"));
  eng.Step(1 / 60.0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ObjectPool::GetObject("Test/Pool/Missing", true), nullptr);
  EXPECT_TRUE(engine::Log::Contains("not find prefab name=Test/Pool/Missing"));
  EXPECT_EQ(ObjectPool::GetObject("", true), nullptr);
}

TEST_F(Pools, DestroyedPoolDestroysRecycledInstancesAndRebuildsFresh) {
  GameObject* inUse = ObjectPool::GetObject("Test/Pool/Sound", true);
  GameObject* idle = ObjectPool::GetObject("Test/Pool/Sound", true);
  ObjectPool::Recycle(idle);
  engine::Ref<GameObject> inUseRef(inUse), idleRef(idle);
  // The idle instance goes with the pool. The one in use stays alive until it is recycled; by then
  // its pool is unknown, so it is treated like a foreign object and destroyed.
  ObjectPool::DestroyPool("Test/Pool/Sound");
  eng.Step(1 / 60.0);
  EXPECT_FALSE(idleRef);
  ObjectPool::Recycle(inUse);
  EXPECT_TRUE(engine::Log::Contains("not find pool name=Test~Pool~Sound"));
  eng.Step(1 / 60.0);
  EXPECT_FALSE(inUseRef);
  ASSERT_NE(ObjectPool::GetObject("Test/Pool/Sound", true), nullptr);
  int roots = 0;
  for (auto* c : app->objectPool->children()) roots += c->gameObject()->name() == "Test~Pool~Sound";
  // The old root stays in place and the new pool adds its own, so two children carry the same
  // name.
  EXPECT_EQ(roots, 2);
}

TEST_F(Pools, UiRootsFollowTheLayerOrder) {
  // Added in the reverse of the layer order, so the right result cannot come from the order of the
  // calls.
  ObjectPool::AddNewPool("Test/Pool/Item");   // layer 1
  ObjectPool::AddNewPool("Test/Pool/Other");  // layer 0: goes before Item
  ASSERT_EQ(app->uiPool->childCount(), 2);
  EXPECT_EQ(app->uiPool->GetChild(0)->gameObject()->name(), "Test~Pool~Other");
  EXPECT_EQ(app->uiPool->GetChild(1)->gameObject()->name(), "Test~Pool~Item");
  auto* rect = app->uiPool->GetChild(0)->gameObject()->rectTransform();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rect->gameObject()->layer, 5);
}

TEST_F(Pools, SelfRecycleReturnsAfterItsTimeAndAShortenedWaitStaysPending) {
  GameObject* fx = ObjectPool::GetObject("Test/Pool/Fx.prefab", true);
  ASSERT_NE(fx, nullptr);
  auto* sr = fx->GetComponent<SelfRecycle>();
  EXPECT_TRUE(sr->recycle);
  // At 1/60 s a frame, 0.5 s takes 30 frames; one more lets the wait end.
  eng.StepFrames(31);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(ObjectPool::IdleCount("Test/Pool/Fx.prefab"), 1u);
  EXPECT_FALSE(sr->recycle);
  // With the time back at 0, fetching the instance again does not start another wait.
  EXPECT_EQ(sr->time, 0);
  // Fetched again: no template time any more; a wait cut short by deactivation stays pending.
  ASSERT_EQ(ObjectPool::GetObject("Test/Pool/Fx.prefab", true), fx);
  sr->Init(0.4f);
  fx->SetActive(false);
  fx->SetActive(true);
  // The recycle flag is still set from the wait that was cut off, so this call does not lead to a
  // recycle: 60 frames later, far beyond 0.1 s, the object is still active.
  sr->Init(0.1f);
  eng.StepFrames(60);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(sr->recycle);
}

TEST_F(Pools, SelfDestroyAfterStayTime) {
  auto* go = GameObject::Create("boom");
  go->AddComponent<SelfDestroy>(0.25f);
  engine::Ref<GameObject> ref(go);
  // At 1/60 s a frame, 10 frames are about 0.17 s, short of 0.25 s; 20 frames are about 0.33 s,
  // past it.
  eng.StepFrames(10);
  EXPECT_TRUE(ref);
  eng.StepFrames(10);
  EXPECT_FALSE(ref);
}
