/*
 * Runs ParticleSystem components inside a live Engine and checks particle counts and play state
 * after a known number of frames. MakeSystem supplies a small, seeded system that does not start
 * by itself, so tests decide when Play happens. Time moves only when a test steps the engine or
 * calls Simulate, which lets the expected counts be worked out from rates, bursts and lifetimes.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(GameObject* go) {
  // Built inactive so the settings are in place before the first enable.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->useAutoRandomSeed = false;
  ps->randomSeed = 7;
  ps->main.playOnAwake = false;
  ps->main.duration = 1;
  ps->main.loop = false;
  // With 20 particles per second living 0.5 s each, about 10 rate-emitted particles are alive at a
  // time.
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = 100;
  ps->emission.rateOverTime = 20;
  go->SetActive(true);
  return ps;
}

TEST(ParticleSystem, EmitsForItsDurationThenDiesOut) {
  Engine eng;
  auto* ps = MakeSystem(GameObject::Create("fx"));
  ps->emission.bursts = {{0, 5}};
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  eng.Step(1 / 60.0);
  EXPECT_GE(ps->particleCount(), 5);  // the burst at time 0
  EXPECT_TRUE(ps->isEmitting());
  // Together with the first step this makes 61 frames, about 1.017 s, just past the one-second
  // duration.
  eng.StepFrames(60);
  EXPECT_FALSE(ps->isEmitting());  // one second passed
  EXPECT_TRUE(ps->isPlaying());    // particles still alive
  EXPECT_LE(ps->particleCount(), 20);
  // Now 91 frames, about 1.517 s: a particle born at the very end of emission expires by 1 + 0.5 =
  // 1.5 s.
  eng.StepFrames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, LoopRepeatsBurstsAndOverLifetimeModulesApply) {
  Engine eng;
  auto* ps = MakeSystem(GameObject::Create("fx"));
  ps->main.loop = true;
  ps->main.duration = 0.5f;
  // Ten seconds outlasts the whole run, so no particle dies and the count equals everything
  // emitted: three bursts of three.
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.1f, 3}};
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = {1, 1, 1, 1};
  ps->colorOverLifetime.end = {1, 1, 1, 0};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.end = 3;
  ps->Play();
  eng.StepFrames(90);  // 1.5 s: bursts at 0.1, 0.6, 1.1
  EXPECT_EQ(ps->particleCount(), 9);
  const Particle& first = ps->particles().front();
  // Both modules interpolate linearly over age / lifetime. A particle from the 0.1 s burst is
  // about 1.4 s old here, giving alpha 0.86 and size 1.28.
  EXPECT_NEAR(first.color.a, 1 - first.age / 10, 1e-4);
  EXPECT_NEAR(first.size, 1 + 2 * first.age / 10, 1e-4);
  // Straight up within the cone: particles move away from the origin upwards.
  for (auto& p : ps->particles()) EXPECT_GT(p.position.y, 0);
}

TEST(ParticleSystem, StopClearPauseAndChildren) {
  Engine eng;
  auto* root = GameObject::Create("fx");
  auto* ps = MakeSystem(root);
  auto* child = MakeSystem(GameObject::Create("sparks", root->transform()));
  ps->main.loop = child->main.loop = true;
  ps->Play();  // with children
  EXPECT_TRUE(child->isPlaying());
  eng.StepFrames(30);
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);

  // Passing false leaves the child out of the call.
  ps->Pause(false);
  eng.StepFrames(10);
  EXPECT_EQ(ps->particleCount(), alive);  // frozen
  EXPECT_TRUE(ps->isPaused());
  ps->Play(false);

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(child->isEmitting());
  EXPECT_TRUE(ps->IsAlive());  // emitted particles finish their life
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Simulate(0.25f, false);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 5);  // 20 per second for 0.25 s
  ps->renderer.sortingOrder = 4;
  // Particle positions are relative to the system here, so moving its object shifts only the world
  // position, by the same 50 units.
  root->transform()->set_localPosition({50, 0, 0});
  EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x - ps->particles()[0].position.x, 50, 1e-3);
}

TEST(ParticleSystem, PlayOnAwakeRestartsWhenActivated) {
  Engine eng;
  auto* go = GameObject::Create("fx");
  go->SetActive(false);
  // playOnAwake is left at its default, unlike in MakeSystem, so activation alone has to start the
  // system.
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  eng.StepFrames(30);
  EXPECT_GT(ps->particleCount(), 0);
  // Deactivating discards the live particles, and the next activation starts again from time zero
  // instead of resuming.
  go->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.f);
}

}  // namespace
