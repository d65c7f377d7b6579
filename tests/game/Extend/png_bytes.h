/*
 * Builds a complete PNG in memory with zlib: Encode writes the signature, then sends header,
 * compressed pixels and end mark through Chunk, which appends to the same output vector.
 */
#pragma once
// Encodes a small RGBA image as PNG bytes (for tests that need an image file).
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

// Appends length, type, data and checksum. Numbers go high byte first, so 258 becomes 0, 0, 1, 2.
inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
  };
  be32(static_cast<uint32_t>(data.size()));
  // The checksum covers type and data but not the length, so its start is taken after the length
  // is written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// rgba must hold at least w * h * 4 bytes, row after row.
inline std::vector<uint8_t> Encode(int w, int h, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr = {uint8_t(w >> 24),
                               uint8_t(w >> 16),
                               uint8_t(w >> 8),
                               uint8_t(w),
                               uint8_t(h >> 24),
                               uint8_t(h >> 16),
                               uint8_t(h >> 8),
                               uint8_t(h),
                               8,
                               6,
                               0,
                               0,
                               0};
  Chunk(out, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    // Filter type 0: the row's bytes follow unfiltered.
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
  }
  // compressBound gives the worst-case size; compress sets len to the real one and the resize cuts
  // the tail.
  uLongf len = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(len);
  compress(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()));
  z.resize(len);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace testpng
