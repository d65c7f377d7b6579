#pragma once
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"

// The base emission values of one particle system.
struct MinMax {
  float constant = 0;
  float constantMax = 0;
  float constantMin = 0;
};

// Drives the particle systems of an effect object: play, stop, drawing order and emission quality.
class ParticlePlay : public engine::Component {
 public:
  static int minCount;  // 5: emission rates at or below it are never scaled
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  std::vector<MinMax> baseQualityT;  // per system; the template may set them, else taken at creation
  std::vector<MinMax> baseQualityD;

  void Play();
  void Stop();
  void SetRenderOrder(int order);
  void Test() { SetRenderOrder(4); }
  // Scales the emission rate of particles[index] from its base: ceil(base * rate), at least minCount.
  void SetQuality(int index, float rate);

 protected:
  void Awake() override;

 private:
  void Collect();
};
