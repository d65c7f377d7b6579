/*
 * Builds a small tree of particle systems and checks how ParticlePlay collects them, scales their
 * emission rates by index and starts or stops them together.
 */
#include <gtest/gtest.h>

#include "Tool/ParticlePlay.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

using engine::GameObject;

TEST(ParticlePlay, CollectsDepthFirstAndScalesOnlyRatesAboveTheMinimum) {
  engine::Engine eng;
  auto* root = GameObject::Create("fx", nullptr, false);
  // Kept inactive while the tree is built, so that the collecting happens on the activation below,
  // with the children and rates already in place.
  root->SetActive(false);
  auto* a = root->AddComponent<engine::ParticleSystem>();
  auto* child = GameObject::Create("child", root->transform(), false);
  auto* b = child->AddComponent<engine::ParticleSystem>();
  auto* c = GameObject::Create("other", root->transform(), false)->AddComponent<engine::ParticleSystem>();
  a->emission.rateOverTime = 20;
  b->emission.rateOverTime = 4;                           // at the minimum or below: kept
  c->emission.rateOverTime = engine::MinMaxCurve(3, 12);  // two constants: each on its own
  auto* play = root->AddComponent<ParticlePlay>();
  root->SetActive(true);
  ASSERT_EQ(play->particles.size(), 3u);
  EXPECT_EQ(play->particles[0].Get(), a);
  EXPECT_EQ(play->particles[1].Get(), b);
  EXPECT_EQ(play->particles[2].Get(), c);
  play->SetQuality(0, 0.33f);
  EXPECT_FLOAT_EQ(a->emission.rateOverTime.constant, 7);  // ceil(6.6)
  // 20 * 0.1 = 2 would fall under the minimum of 5.
  play->SetQuality(0, 0.1f);
  EXPECT_FLOAT_EQ(a->emission.rateOverTime.constant, 5);  // never below the minimum
  // A rate of 4 is not scaled at all, not even upwards: 40 would be wrong here.
  play->SetQuality(1, 10);
  EXPECT_FLOAT_EQ(b->emission.rateOverTime.constant, 4);
  // The upper constant becomes 12 * 0.5 = 6, while the lower one, 3, is under the minimum and
  // stays.
  play->SetQuality(2, 0.5f);
  EXPECT_FLOAT_EQ(c->emission.rateOverTime.constantMax, 6);
  EXPECT_FLOAT_EQ(c->emission.rateOverTime.constantMin, 3);
  play->Test();
  EXPECT_EQ(b->renderer.sortingOrder, 4);
  play->Stop();
  EXPECT_TRUE(a->isStopped());
  play->Play();
  EXPECT_TRUE(a->isPlaying() && b->isPlaying() && c->isPlaying());
}
