#pragma once
#include <cstdint>
#include <vector>

#include "synth.h"

namespace songgen {

// Encodes stereo PCM as a 44.1 kHz, 128 kbit/s MP3; throws std::runtime_error when the encoder fails.
std::vector<uint8_t> EncodeMp3(const Pcm& pcm);

}  // namespace songgen
