/*
 * Mixes a timed score into one stereo buffer by additive synthesis. Render sizes a silent buffer,
 * and AddNote then sums each note into it, so overlapping notes simply add up. Room needs the
 * finished mix because its echoes run across notes, and the peak is measured last so that it
 * covers the echoes too.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace songgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPartials = 8;

double Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

void AddNote(std::vector<float>& out, const Score& score, const Note& n) {
  const double f0 = Frequency(n.pitch);
  const double start = score.Seconds(n.beat);
  // The 5% cut separates repeated notes: one beat at 0.6 s sounds for 0.57 s. Very short notes
  // still get 0.08 s.
  const double held = std::max(0.08, n.length * score.secondsPerBeat * 0.95);
  const double release = 0.12;
  // Decay time falls with the square root of frequency: about 2.2 s at middle C, 1.1 s two octaves
  // up.
  const double baseTau = std::clamp(2.2 * std::sqrt(261.6 / f0), 0.35, 4.0);
  const double inharm = 0.00035;
  const size_t first = static_cast<size_t>(start * kSampleRate);
  // Six release time constants bring the damper gain down to about 0.0025, so the cut at the end
  // is hardly audible.
  const size_t count = static_cast<size_t>((held + release * 6) * kSampleRate);
  const size_t frames = out.size() / 2;
  if (first >= frames) return;
  const size_t end = std::min(frames, first + count);

  // Each partial is a rotating phasor times a decaying gain, both advanced by one multiply per sample.
  std::complex<double> phase[kPartials], step[kPartials];
  double gain[kPartials], decay[kPartials];
  int used = 0;
  for (int k = 1; k <= kPartials; ++k) {
    double fk = k * f0 * std::sqrt(1.0 + inharm * k * k);
    // Partials rise with k, so the first one above 19845 Hz ends the loop; higher ones would near
    // the Nyquist limit and alias.
    if (fk > kSampleRate * 0.45) break;
    double amp = (k == 1 ? 1.0 : 0.55 / std::pow(k, 1.35)) * (k == 2 ? 1.4 : 1.0);
    double tau = baseTau / (1.0 + 0.55 * (k - 1));
    phase[used] = std::polar(amp, 0.3 * k);
    step[used] = std::polar(1.0, 2 * kPi * fk / kSampleRate);
    gain[used] = 1.0;
    decay[used] = std::exp(-1.0 / (tau * kSampleRate));
    ++used;
  }
  const double damp = std::exp(-1.0 / (release * kSampleRate));
  const size_t heldFrames = static_cast<size_t>(held * kSampleRate);
  const size_t attack = static_cast<size_t>(0.004 * kSampleRate);
  // Equal-power pan: low notes a little left, high notes a little right.
  const double pan = std::clamp((n.pitch - 64) / 40.0, -0.45, 0.45);
  const double left = std::cos((pan + 1) * kPi / 4) * n.velocity * 0.32;
  const double right = std::sin((pan + 1) * kPi / 4) * n.velocity * 0.32;
  double env = 1.0;
  for (size_t i = 0; first + i < end; ++i) {
    double s = 0;
    for (int k = 0; k < used; ++k) {
      s += phase[k].imag() * gain[k];
      phase[k] *= step[k];
      gain[k] *= decay[k];
    }
    // Partials start at non-zero phases, so the ramp from 0 over 176 frames prevents a click.
    if (i < attack) s *= static_cast<double>(i) / attack;
    if (i >= heldFrames) env *= damp;
    s *= env;
    if (env < 1e-4) break;
    float* frame = &out[2 * (first + i)];
    frame[0] += static_cast<float>(s * left);
    frame[1] += static_cast<float>(s * right);
  }
}

// Two short cross-fed echoes give the dry voice a little room.
void Room(std::vector<float>& pcm) {
  const size_t frames = pcm.size() / 2;
  const size_t dl = static_cast<size_t>(0.029 * kSampleRate), dr = static_cast<size_t>(0.041 * kSampleRate);
  std::vector<float> wet(pcm.size(), 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    float l = pcm[2 * i], r = pcm[2 * i + 1];
    if (i >= dl) l += 0.35f * wet[2 * (i - dl) + 1];
    if (i >= dr) r += 0.35f * wet[2 * (i - dr)];
    wet[2 * i] = l;
    wet[2 * i + 1] = r;
  }
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.8f * pcm[i] + 0.2f * wet[i];
}

}  // namespace

Pcm Render(const Score& score) {
  Pcm pcm;
  const double seconds = score.Seconds(score.totalBeats) + 2.0;
  // Doubling after the cast keeps the sample count even, so frames stay whole.
  pcm.samples.assign(static_cast<size_t>(seconds * kSampleRate) * 2, 0.0f);
  for (const Note& n : score.accompaniment) AddNote(pcm.samples, score, n);
  for (const Note& n : score.melody) AddNote(pcm.samples, score, n);
  for (const Note& n : score.ornaments) AddNote(pcm.samples, score, n);
  Room(pcm.samples);
  float peak = 0;
  for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
  // A silent score has peak 0 and skips the division.
  if (peak > 0) {
    const float scale = 0.89f / peak;
    for (float& s : pcm.samples) s *= scale;
  }
  return pcm;
}

}  // namespace songgen
