#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Sprite;

// A value that is one constant or picked between two.
struct MinMaxCurve {
  enum class Mode { Constant, TwoConstants };
  Mode mode = Mode::Constant;
  float constant = 0, constantMin = 0, constantMax = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}  // NOLINT: implicit like a float
  MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constant(hi), constantMin(lo), constantMax(hi) {}
  float Evaluate(float random01) const {
    return mode == Mode::Constant ? constant : constantMin + (constantMax - constantMin) * random01;
  }
};

struct ParticleBurst {
  float time = 0;
  int count = 1;
};

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;  // plays whenever the object becomes active
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{1};
  Color startColor;
  float gravity = 0;  // units per second², downwards
  int maxParticles = 1000;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
};

struct ParticleEmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime{10};  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Particles start inside a circle of `radius` and fly within `angle` degrees of straight up.
struct ParticleShapeModule {
  float angle = 25;
  float radius = 0;
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  Color start, end;  // multiplied into the start colour from birth to death
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  float start = 1, end = 1;
};

struct ParticleRendererSettings {
  int sortingOrder = 0;
  std::string sortingLayerName;
  std::string sprite;  // what each particle is drawn with; empty for a plain square
};

struct Particle {
  Vector2 position;  // in the system's local space
  Vector2 velocity;
  float age = 0, lifetime = 1;
  float startSize = 1, size = 1;
  Color startColor, color;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Simple sprite particles. Play/Stop/Clear/Pause act on this system and, with children, on the
// systems of the active objects below it. Advanced in Update by the scaled frame time (unscaled on
// request) × simulationSpeed.
class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleRendererSettings renderer;
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  // Starts from the beginning when stopped, goes on when paused, does nothing while playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Runs t seconds at once (from the beginning when `restart`) and leaves the system paused.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  bool IsAlive() const { return state_ == State::Playing || !particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;

  // One step of the simulation (what Update does with the frame time).
  void Step(float dt);
  // The sprite of `renderer.sprite` (null for a plain square or an unknown path), looked up again
  // only when the path changes.
  Sprite* DrawSprite();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  // Calls f with this system and, with children, the systems of the active objects below it.
  template <class F>
  void ForEachSystem(bool withChildren, F&& f);
  template <class F>
  void ForEachBelow(GameObject* go, F& f);
  // Room for as many particles as the modules can keep alive at once, so emitting allocates nothing.
  void ReserveForModules();
  void Restart();
  float Random01();
  void Spawn();

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;  // into the current cycle
  float rateAccumulator_ = 0;
  bool firstStep_ = true;  // bursts at time 0 not yet fired
  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  std::string spritePath_;
  std::shared_ptr<Sprite> sprite_;
  bool spriteResolved_ = false;
};

// The particle systems alive in an engine, so the UI walk finds them among an object's components
// without a cast.
struct ParticleRegistry {
  std::unordered_set<const Component*> all;
  static ParticleRegistry& Current();
};

}  // namespace engine
