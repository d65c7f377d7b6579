/*
 * Builds sounds by summing voices into one mono buffer. AddTone and AddNoise each lengthen the
 * buffer through EnsureLength, then add enveloped samples to what is already there, so voices may
 * overlap. AddPluck layers sine partials through AddTone. Nothing limits the sum while mixing, so
 * Normalize belongs after the last voice, and Declick then fades the finished ends.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// `phase` counts cycles, not radians, and only its fraction matters: 2.25 reads as 0.25, where the
// sine peaks.
double Osc(Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Square:
      return p < 0.5 ? 0.7 : -0.7;
    case Wave::Triangle:
      return 4 * std::fabs(p - 0.5) - 1;
    case Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}
}  // namespace

void Pcm::EnsureLength(double seconds) {
  size_t n = size_t(std::ceil(seconds * kRate));
  if (s.size() < n) s.resize(n, 0.f);
}

double Env::At(double t) const {
  if (t < 0) return 0;
  double a;
  if (t < attack)
    a = attack > 0 ? t / attack : 1;
  else if (t < attack + hold)
    a = 1;
  else if (t < Length())
    a = release > 0 ? 1 - (t - attack - hold) / release : 0;
  else
    return 0;
  if (decay > 0) a *= std::exp(-t / decay);
  return a;
}

void AddTone(Pcm& out, double start, double f0, double f1, Wave wave, double amp, const Env& env) {
  double len = env.Length();
  out.EnsureLength(start + len);
  size_t first = size_t(start * kRate);
  size_t n = size_t(len * kRate);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double f = f0 * std::pow(f1 / f0, t / len);
    // Accumulating f / kRate keeps the wave continuous while the pitch glides; f must stay nonzero
    // because f1 / f0 is a ratio.
    phase += f / kRate;
    out.s[first + i] += float(amp * env.At(t) * Osc(wave, phase));
  }
}

void AddPluck(Pcm& out, double start, double freq, double amp, double length, double decay) {
  static constexpr double kHarmonics[] = {1.0, 0.45, 0.22, 0.12, 0.06};
  // The envelope lasts length - 0.006 s: 0.5 gives 0.004 + 0.44 + 0.05 = 0.494.
  Env env{0.004, std::max(0.0, length - 0.06), 0.05, decay};
  for (int h = 0; h < 5; ++h) {
    double f = freq * (h + 1);
    if (f > 16000) break;
    Env e = env;
    e.decay = decay / (1 + 0.6 * h);  // upper partials fade sooner
    AddTone(out, start, f, f, Wave::Sine, amp * kHarmonics[h], e);
  }
}

void AddNoise(Pcm& out, double start, double amp, double c0, double c1, const Env& env, uint32_t seed) {
  double len = env.Length();
  out.EnsureLength(start + len);
  size_t first = size_t(start * kRate);
  size_t n = size_t(len * kRate);
  uint32_t x = seed * 2654435761u + 1;
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    x = x * 1664525u + 1013904223u;
    // The top 24 bits map to [-1, 1); the low bits of such a generator repeat quickly.
    double white = double(x >> 8) / double(1u << 24) * 2 - 1;
    double cutoff = c0 * std::pow(c1 / c0, t / len);
    double k = 1 - std::exp(-kTwoPi * cutoff / kRate);
    y += k * (white - y);
    out.s[first + i] += float(amp * env.At(t) * y);
  }
}

void Normalize(Pcm& out, float peak) {
  float most = 0;
  for (float v : out.s) most = std::max(most, std::fabs(v));
  // A silent buffer would divide by zero below.
  if (most <= 0) return;
  float k = peak / most;
  for (float& v : out.s) v *= k;
}

void Declick(Pcm& out, double seconds) {
  // Capped at half the buffer so the two fades never overlap.
  size_t n = std::min(out.s.size() / 2, size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float k = float(i) / float(n);
    out.s[i] *= k;
    out.s[out.s.size() - 1 - i] *= k;
  }
}

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace sfx
