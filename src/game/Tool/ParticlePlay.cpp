/*
 * Plays, stops, orders and rescales the particle systems collected from one object's hierarchy.
 * Awake fills the list and records each system's emission base; SetQuality later works from that
 * base, so repeated calls do not compound.
 */
#include "Tool/ParticlePlay.h"

#include <cmath>

#include "AdditionalFunctions/Utility.h"
#include "engine/core/game_object.h"

int ParticlePlay::minCount = 5;

void ParticlePlay::Collect() {
  std::vector<engine::ParticleSystem*> found;
  Utility::GetChildComponentDepth(found, transform());
  particles.assign(found.begin(), found.end());
}

void ParticlePlay::Awake() {
  Collect();
  // Only missing bases are read: with 2 template entries and 5 systems, those at indices 2 to 4
  // are recorded.
  while (baseQualityT.size() < particles.size()) {
    const auto& rate = particles[baseQualityT.size()]->emission.rateOverTime;
    baseQualityT.push_back({rate.constant, rate.constantMax, rate.constantMin});
  }
}

void ParticlePlay::Play() {
  for (auto& p : particles)
    if (p) p->Play(false);
}

void ParticlePlay::Stop() {
  for (auto& p : particles)
    if (p) p->Stop(false);
}

void ParticlePlay::SetRenderOrder(int order) {
  if (particles.empty()) Collect();
  for (auto& p : particles)
    if (p) p->renderer.sortingOrder = order;
}

void ParticlePlay::SetQuality(int index, float rate) {
  if (index < 0 || index >= static_cast<int>(particles.size()) || index >= static_cast<int>(baseQualityT.size()))
    return;
  engine::ParticleSystem* p = particles[index].Get();
  if (!p) return;
  // With minCount 5 and rate 0.33, base 20 gives ceil(6.6) = 7, while base 10 gives ceil(3.3) = 4,
  // which is raised to 5.
  auto scaled = [rate](float base) { return std::max(static_cast<float>(minCount), std::ceil(base * rate)); };
  const MinMax& base = baseQualityT[index];
  auto& curve = p->emission.rateOverTime;
  if (curve.mode == engine::MinMaxCurve::Mode::Constant) {
    if (base.constant > minCount) curve.constant = scaled(base.constant);
  } else {
    if (base.constantMax > minCount) curve.constantMax = scaled(base.constantMax);
    if (base.constantMin > minCount) curve.constantMin = scaled(base.constantMin);
  }
}
