#pragma once
#include <vector>

#include "score.h"

namespace songgen {

constexpr int kSampleRate = 44100;

// Interleaved stereo samples in [-1, 1].
struct Pcm {
  std::vector<float> samples;
  size_t frames() const { return samples.size() / 2; }
};

// Renders the melody, its trills and the left hand with a piano-like voice: inharmonic partials that decay
// exponentially (higher partials and higher notes faster), a short hammer attack, a damper release,
// each note panned a little by its pitch, and a small stereo room.
Pcm Render(const Score& score);

}  // namespace songgen
