#pragma once
#include <filesystem>
#include <string>

#include "synth.h"

namespace sfx {

// 16-bit mono PCM WAV.
std::string EncodeWav(const Pcm& pcm);
// Mono MP3 at `kbps`, with the encoder's delay and padding recorded in its info frame so that
// decoders can trim them (a seamless loop).
std::string EncodeMp3(const Pcm& pcm, int kbps);
// Writes through a temporary file in the same folder, synced, then renamed over the target.
void WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);

}  // namespace sfx
