/*
 * Decodes a WAV image held in memory into interleaved float samples. One pass over the chunks
 * records the format fields and where the sample bytes lie, then the format is validated, and only
 * after that are the bytes converted. Since the checks come before the first write to out, a
 * failed call leaves out untouched and puts the reason in error.
 */
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine::audio_decode {

namespace {
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

// RIFF WAVE with integer PCM (8, 16, 24 or 32 bits) or IEEE float (32 or 64 bits), plain or extensible.
bool DecodeWav(const uint8_t* data, size_t size, Pcm& out, std::string& error) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t pos = 12;
  // Requiring a whole 8-byte chunk header keeps size - body below from wrapping around.
  while (pos + 8 <= size) {
    const uint8_t* chunk = data + pos;
    size_t len = U32(chunk + 4);
    size_t body = pos + 8;
    size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) {
        error = "truncated fmt chunk";
        return false;
      }
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      // An extensible header holds the real format code at byte 24 of the chunk body, which is
      // chunk + 32.
      if (format == 0xFFFE && len >= 40 && avail >= 40) format = U16(chunk + 32);  // the sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = data + body;
      sampleBytes = std::min(len, avail);  // a truncated file keeps what it has
    }
    if (len > avail) break;
    // Chunks are padded to an even length, so a 5-byte body is followed by one extra byte to skip.
    pos = body + len + (len & 1);
  }
  if (!format || !samples) {
    error = "missing fmt or data chunk";
    return false;
  }
  if (channels <= 0 || rate == 0 || rate > 768000) {
    error = "bad channel count or sample rate";
    return false;
  }
  bool isFloat = format == 3;
  // Past this test bits is at least 8, so the division by width below cannot be by zero.
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
      !(isFloat && (bits == 32 || bits == 64))) {
    error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits);
    return false;
  }
  size_t width = size_t(bits / 8);
  size_t count = sampleBytes / width;
  // Drops an incomplete last frame: 10 bytes of 16-bit stereo give 5 samples, cut to 4.
  count -= count % size_t(channels);
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = samples + i * width;
    float v;
    if (isFloat) {
      if (bits == 32) {
        uint32_t u = U32(p);
        std::memcpy(&v, &u, 4);
      } else {
        uint64_t u = uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        v = float(d);
      }
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 128 becomes 0.
      v = (int(p[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = int16_t(U16(p)) / 32768.f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that the shift back down extends the sign:
      // 00 00 80 becomes -8388608, which scales to -1.
      int32_t s = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      v = s / 8388608.f;
    } else {
      // Divides in double because a float cannot hold every 32-bit integer exactly.
      v = float(int32_t(U32(p)) / 2147483648.0);
    }
    out.samples[i] = v;
  }
  out.channels = channels;
  out.frequency = int(rate);
  return true;
}

}  // namespace engine::audio_decode
