/*
 * Feeds interleaved float samples to LAME in chunks and gathers the bytes it returns in one
 * vector. Settings must precede lame_init_params, and the flush must come last, because the
 * encoder holds back samples between calls.
 */
#include "mp3.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace songgen {

std::vector<uint8_t> EncodeMp3(const Pcm& pcm) {
  // The deleter closes the encoder on every exit, including the throws below.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_num_channels(lame.get(), 2);
  lame_set_brate(lame.get(), 128);
  lame_set_quality(lame.get(), 7);
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

  std::vector<uint8_t> out;
  const int chunk = 8192;
  // LAME's worst-case output size for one chunk: 1.25 * 8192 + 7200 = 17440 bytes.
  std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
  const size_t frames = pcm.frames();
  for (size_t at = 0; at < frames; at += chunk) {
    int n = static_cast<int>(std::min<size_t>(chunk, frames - at));
    // Each frame is two floats, so frame 8192 starts at sample 16384. A result of 0 is normal and
    // appends nothing.
    int written = lame_encode_buffer_interleaved_ieee_float(lame.get(), &pcm.samples[2 * at], n, buffer.data(),
                                                            static_cast<int>(buffer.size()));
    if (written < 0) throw std::runtime_error("lame_encode_buffer failed: " + std::to_string(written));
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  int written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (written < 0) throw std::runtime_error("lame_encode_flush failed");
  out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  return out;
}

}  // namespace songgen
