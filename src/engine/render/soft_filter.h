#pragma once
#include <cstdint>

namespace engine {

// The two passes of the bilinear stretch, with 7-bit weights (w and 128 - w) and one rounding at the
// end, as the software renderer's linear scaling rounds.
struct FilterTap {
  int i0, i1;  // source columns (or rows) to mix
  int f;       // weight of i1 in 1/128ths
};

// Across: for each of `w` taps, the RGBA texels i0 and i1 of `row` mixed, unshifted (four 16-bit
// channels a pixel, each at most 255 * 128).
void FilterAcross(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out);
// Down: two rows mixed across, mixed with weight f of the second and shifted back to RGBA bytes.
void FilterDown(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out);

// The ways they can go, for tests: one channel at a time, and on x86 two pixels at a time (SSE2) or,
// down, eight (AVX2, where blend_detail::HasAvx2).
namespace filter_detail {
void AcrossScalar(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out);
void DownScalar(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out);
#if defined(__x86_64__) || defined(__i386__)
void AcrossSse2(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out);
void DownSse2(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out);
void DownAvx2(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out);
#endif
}  // namespace filter_detail

}  // namespace engine
