/*
 * Simulates sprite particles and spreads play commands over an object tree. Update scales the
 * frame time and hands it to Step, which first ages and moves the living particles, then fires
 * bursts and the steady rate through Emit and Spawn. Play, Stop, Pause, Clear and Simulate run a
 * small function on this system and, on request, on those below it. A start from Stopped goes
 * through Restart, which rewinds the clock but leaves living particles flying. Constructor and
 * destructor keep the engine's registry in step with the systems that exist.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/render/sprite_registry.h"

namespace engine {

ParticleSystem::ParticleSystem() { Engine::Current()->Service<ParticleRegistry>().all.insert(this); }

ParticleSystem::~ParticleSystem() {
  // At teardown the engine or its registry may already be gone, so both lookups here can give
  // null; the constructor needs a current engine.
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindService<ParticleRegistry>()) r->all.erase(this);
}

ParticleRegistry& ParticleRegistry::Current() { return Engine::Current()->Service<ParticleRegistry>(); }

Sprite* ParticleSystem::DrawSprite() {
  // A lookup that finds nothing is remembered too, so the result stays null until the path
  // changes.
  if (!spriteResolved_ || spritePath_ != renderer.sprite) {
    spritePath_ = renderer.sprite;
    sprite_ = spritePath_.empty() ? nullptr : SpriteRegistry::Current().Find(spritePath_);
    spriteResolved_ = true;
  }
  return sprite_.get();
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
  f(this);
  // An inactive object still has its own system handled; only the walk below it is skipped.
  if (withChildren && gameObject()->activeInHierarchy()) ForEachBelow(gameObject(), f);
}

template <class F>
void ParticleSystem::ForEachBelow(GameObject* go, F& f) {
  // `this` stays the system the walk began at, and ForEachSystem has already handled it. Other
  // systems on the same object are still visited.
  for (auto& c : go->components())
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && ps != this) f(ps);
  for (Transform* t : go->transform()->children())
    if (t->gameObject()->activeInHierarchy()) ForEachBelow(t->gameObject(), f);
}

void ParticleSystem::ReserveForModules() {
  auto most = [](const MinMaxCurve& c) {
    return c.mode == MinMaxCurve::Mode::Constant ? c.constant : std::max(c.constantMin, c.constantMax);
  };
  // With the defaults (looping, lifetime 5, duration 5, rate 10, no bursts) the rate gives 50 and
  // the peak is 51.
  float life = std::max(0.f, most(main.startLifetime)), dur = std::max(main.duration, 1e-3f);
  float bursts = 0;
  for (const auto& b : emission.bursts) bursts += static_cast<float>(std::max(0, b.count));
  // Bursts of every cycle a particle can outlive, and the rate over a lifetime (or one cycle).
  float cycles = main.loop ? std::ceil(life / dur) + 1 : 1;
  float rate = std::max(0.f, most(emission.rateOverTime)) * (main.loop ? life : std::min(life, dur));
  float peak = emission.enabled ? bursts * cycles + std::ceil(rate) + 1 : 1;
  // Clamping as float before the cast keeps a huge rate from overflowing size_t. The inner max
  // keeps the upper bound at 1 or more, as std::clamp needs low <= high.
  particles_.reserve(static_cast<size_t>(std::clamp(peak, 1.f, static_cast<float>(std::max(1, main.maxParticles)))));
}

float ParticleSystem::Random01() {
  // Seeding waits for the first draw, so a randomSeed set before then still counts.
  if (!seeded_) {
    rng_.seed(useAutoRandomSeed ? std::random_device{}() : randomSeed);
    seeded_ = true;
  }
  return std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
}

void ParticleSystem::Restart() {
  ReserveForModules();
  time_ = 0;
  rateAccumulator_ = 0;
  firstStep_ = true;
  emitting_ = true;
  if (!useAutoRandomSeed) seeded_ = false;  // a fixed seed plays the same every time
}

void ParticleSystem::Play(bool withChildren) {
  auto play = [](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) return;
    // A paused system skips Restart and so keeps its clock, its fraction of a particle and its
    // random sequence.
    if (ps->state_ == State::Stopped) ps->Restart();
    ps->state_ = State::Playing;
  };
  ForEachSystem(withChildren, play);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem* ps) {
    ps->state_ = State::Stopped;
    ps->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [t, restart](ParticleSystem* ps) {
    if (restart) {
      ps->particles_.clear();
      ps->Restart();
    }
    // Step returns at once while paused, so the state has to be Playing during the loop.
    ps->state_ = State::Playing;
    // Long times are cut into slices of at most 1/30 s, so motion stays close to that of normal
    // frames: t = 0.05 runs one slice of 0.0333 and one of 0.0167.
    for (float left = t; left > 0; left -= 1.f / 30) ps->Step(std::min(left, 1.f / 30));
    ps->state_ = State::Paused;
  });
}

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && emitting_; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit new particles are dropped, not kept for later.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
  // radius, which encloses a quarter of the area. The order of the draws in this method decides
  // what a fixed seed produces.
  float r = shape.radius * std::sqrt(Random01());
  float a = Random01() * 2 * Mathf::PI;
  p.position = {r * std::cos(a), r * std::sin(a)};
  float dir = (Random01() * 2 - 1) * shape.angle * Mathf::PI / 180.f;
  float speed = main.startSpeed.Evaluate(Random01());
  p.velocity = {-std::sin(dir) * speed, std::cos(dir) * speed};
  // The lower bound keeps Step from dividing by zero.
  p.lifetime = std::max(1e-4f, main.startLifetime.Evaluate(Random01()));
  p.startSize = p.size = main.startSize.Evaluate(Random01());
  p.startColor = p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  if (state_ == State::Paused || dt < 0) return;
  // Particles alive age and move, also after Stop (they die out).
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= main.gravity * dt;
    p.position += p.velocity * dt;
    float t = Mathf::Clamp01(p.age / p.lifetime);
    p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                                        : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                                      : p.startSize;
  }
  // Erasing before emission frees places under maxParticles within the same step. Particles born
  // below are first aged in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (state_ != State::Playing) return;

  if (emitting_) {
    float from = time_, to = time_ + dt;
    float dur = std::max(main.duration, 1e-3f);
    // On the first step a burst exactly at the start counts. Later steps take only times after
    // `from`, because the step before already took those equal to its `to`.
    bool include = firstStep_;
    firstStep_ = false;
    // Cycles covered by this step (more than one only for a long step of a short loop).
    for (float k = std::floor(from / dur); k * dur <= to; k += 1) {
      if (!main.loop && k > 0) break;
      float base = k * dur;
      if (emission.enabled)
        for (auto& b : emission.bursts) {
          float at = base + b.time;
          if (b.time <= dur && (at > from || (include && at >= from)) && at <= to) Emit(b.count);
        }
    }
    float emitEnd = main.loop ? to : std::min(to, dur);
    if (emission.enabled && emitEnd > from) {
      // Fractions carry over between steps: at rate 10 and 60 steps per second each adds about
      // 0.167, and the sixth releases one particle. Rounding up may leave a tiny negative rest,
      // which the next step makes up.
      rateAccumulator_ += emission.rateOverTime.Evaluate(Random01()) * (emitEnd - from);
      int n = static_cast<int>(rateAccumulator_ + 1e-4f);  // sums of frame times fall just short
      rateAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
    time_ = to;
    if (main.loop) {
      time_ = std::fmod(time_, dur);
    } else if (to >= dur) {
      time_ = dur;
      emitting_ = false;
    }
  }
  // A one-shot system counts as playing until its last particle has died.
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return transform() ? transform()->TransformPoint(Vector3(p.position)) : Vector3(p.position);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) {
    particles_.clear();
    // Play ignores a playing system and only resumes a paused one, so Stopped is what forces a
    // fresh start.
    state_ = State::Stopped;
    Play(false);
  }
}

// Covers systems that never go through Restart, such as those fed by Emit alone.
void ParticleSystem::Start() { ReserveForModules(); }

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Update() {
  float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative simulationSpeed gives a negative step, which Step ignores.
  Step(dt * main.simulationSpeed);
}

}  // namespace engine
