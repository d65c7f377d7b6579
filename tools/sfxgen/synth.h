#pragma once
// A tiny additive synthesiser over mono float buffers.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;

struct Pcm {
  std::vector<float> s;
  double seconds() const { return double(s.size()) / kRate; }
  void EnsureLength(double seconds);
};

enum class Wave { Sine, Square, Triangle, Saw };

// Attack (linear rise), hold, release (linear fall); `decay` > 0 also multiplies by exp(-t / decay).
struct Env {
  double attack = 0.005;
  double hold = 0;
  double release = 0.05;
  double decay = 0;
  double Length() const { return attack + hold + release; }
  double At(double t) const;
};

// A tone whose frequency glides exponentially from f0 to f1 over the envelope's length.
void AddTone(Pcm& out, double start, double f0, double f1, Wave wave, double amp, const Env& env);
// A tone with the first harmonics of a struck string (piano-like), fading with `decay`.
void AddPluck(Pcm& out, double start, double freq, double amp, double length, double decay);
// Filtered white noise; the one-pole low-pass cutoff moves from c0 to c1 Hz.
void AddNoise(Pcm& out, double start, double amp, double c0, double c1, const Env& env, uint32_t seed);
// Scales so the loudest sample is `peak`.
void Normalize(Pcm& out, float peak);
// Short linear fades at both ends (no clicks).
void Declick(Pcm& out, double seconds = 0.003);

double MidiToHz(int note);

}  // namespace sfx
