/*
 * Checks the coin effect: its pool, the single-call flight and the flight in two steps. GetCoin
 * and Recycle move images between a shown and a hidden canvas, and the pool grows when it runs
 * out. Show sends coins to a target by itself, while ShowStepOne scatters them and returns a list
 * that ShowStepTwo later sends on. The tests advance scene time by hand and compare the recorded
 * callbacks with the expected landing times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Effect/ViewCoinFlyEffect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/support/view_scene.h"

namespace {

using engine::GameObject;

struct CoinFly : ::testing::Test {
  viewtest::ViewScene scene;
  ViewCoinFlyEffect* fly = nullptr;
  engine::Transform* target = nullptr;
  void SetUp() override {
    fly = GameObject::Create("Fly", scene.canvas->transform())->AddComponent<ViewCoinFlyEffect>();
    auto* t = GameObject::Create("Counter", scene.canvas->transform());
    t->rectTransform()->set_anchoredPosition({200, 500});
    t->rectTransform()->set_sizeDelta({60, 60});
    target = t->transform();
  }
};

TEST_F(CoinFly, ThePoolGrowsByItsInitialCount) {
  EXPECT_EQ(fly->PoolSize(), 8);
  std::vector<engine::Image*> taken;
  // The ninth request finds the 8 initial coins taken, so another 8 are added.
  for (int i = 0; i < 9; ++i) taken.push_back(fly->GetCoin({100, 100, 0}));
  EXPECT_EQ(fly->PoolSize(), 16);
  EXPECT_EQ(taken[8]->transform()->parent(), fly->canvasShow->transform());
  for (auto* c : taken) fly->Recycle(c);
  EXPECT_EQ(fly->queue.size(), 16u);
  EXPECT_EQ(taken[0]->transform()->parent(), fly->canvasHide->transform());
}

TEST_F(CoinFly, ShowFliesToTheDefaultTargetWithCallbacksInOrder) {
  // Show gets nullptr as its target below and falls back to this one.
  fly->TargetPos = target;
  std::vector<std::string> calls;
  fly->Show(
      engine::Vector3{360, 200, 0}, nullptr, 5, [&] { calls.push_back("first"); },
      [&](int i) { calls.push_back(std::to_string(i)); }, [&] { calls.push_back("last"); });
  scene.Seconds(0.2f);
  EXPECT_EQ(calls.size(), 0u);
  // Coin i lands at 0.3 + 0.1 * i seconds, so the last of five lands at 0.7, well inside the 1.2
  // seconds reached here.
  scene.Seconds(1.0f);  // 0.3 s each, staggered by 0.1 s
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "0", "1", "2", "3", "4", "last"}));
  EXPECT_EQ(fly->queue.size(), 8u);
}

TEST_F(CoinFly, TwoStepCollect) {
  // A count of zero gives an empty list and must not run the action, whose FAIL would end up in
  // the test result.
  EXPECT_TRUE(fly->ShowStepOne(
                     {300, 300, 0}, 0, [] { FAIL(); }, false, false)
                  .empty());
  int lastScatter = 0;
  auto now = fly->ShowStepOne(
      {300, 300, 0}, 3, [&] { ++lastScatter; }, true, false);
  scene.Seconds(0.5f);
  EXPECT_EQ(lastScatter, 0);  // set at once: no completion action
  for (auto& c : now) fly->Recycle(c.coin);
  auto coins = fly->ShowStepOne(
      {300, 300, 0}, 8, [&] { ++lastScatter; }, false, false);
  ASSERT_EQ(coins.size(), 8u);
  for (const CoinFlyEffectInfo& c : coins) {
    EXPECT_LE(std::abs(c.pos.x - 300), 12);
    EXPECT_LE(std::abs(c.pos.y - 300), 12);
  }
  scene.Seconds(0.3f);
  // One call for the whole group of eight, not one per coin.
  EXPECT_EQ(lastScatter, 1);
  std::vector<std::string> calls;
  fly->ShowStepTwo(
      coins, target, nullptr, [&](int i) { calls.push_back(std::to_string(i)); }, [&] { calls.push_back("last"); },
      0.5f, false);
  scene.Seconds(1.65f);  // coin 7 needs 0.5 + 0.7 s after the 0.5 s delay
  // Coin 6 lands at 0.5 + 0.5 + 0.6 = 1.6 seconds and coin 7 at 1.7, so at 1.65 seven coins have
  // reported.
  EXPECT_EQ(calls.size(), 7u);
  scene.Seconds(0.1f);
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[7], "7");
  EXPECT_EQ(calls[8], "last");
}

}  // namespace
