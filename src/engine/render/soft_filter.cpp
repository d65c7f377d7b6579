#include "engine/render/soft_filter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::filter_detail {

uint32_t MixDownOne(const uint32_t* a, const uint32_t* b, int f) {
  const uint32_t g = 128 - static_cast<uint32_t>(f), uf = static_cast<uint32_t>(f);
  auto lane = [&](uint32_t x, uint32_t y, int shift) {
    return (((x >> shift) & 0xFFFF) * g + ((y >> shift) & 0xFFFF) * uf) >> 14;
  };
  return lane(a[0], b[0], 0) | lane(a[1], b[1], 0) << 8 | lane(a[0], b[0], 16) << 16 | lane(a[1], b[1], 16) << 24;
}

void MixDownRowScalar(const uint32_t* m0, const uint32_t* m1, int f, uint32_t* out, int w) {
  for (int x = 0; x < w; ++x) out[x] = MixDownOne(m0 + 2 * x, m1 + 2 * x, f);
}

void MixDownRow(const uint32_t* m0, const uint32_t* m1, int f, uint32_t* out, int w) {
  int x = 0;
#if defined(__SSE2__)
  // Lanes of at most 255 * 128 fit a signed 16-bit lane, so one multiply-add per pair of lanes gives
  // x * (128 - f) + y * f exactly. A pixel's lanes come as bytes 0, 2, 1, 3 and are put in order
  // before packing.
  const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(f) << 16) | (128u - f)));
  auto pixel = [&](__m128i x4, __m128i y4, bool high) {
    const __m128i pairs = high ? _mm_unpackhi_epi16(x4, y4) : _mm_unpacklo_epi16(x4, y4);
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    return _mm_shuffle_epi32(sums, _MM_SHUFFLE(3, 1, 2, 0));
  };
  for (; x + 4 <= w; x += 4) {
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m0 + 2 * x));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m0 + 2 * x + 4));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m1 + 2 * x));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m1 + 2 * x + 4));
    const __m128i first = _mm_packs_epi32(pixel(a0, b0, false), pixel(a0, b0, true));
    const __m128i second = _mm_packs_epi32(pixel(a1, b1, false), pixel(a1, b1, true));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
  }
#endif
  MixDownRowScalar(m0 + 2 * x, m1 + 2 * x, f, out + x, w - x);
}

}  // namespace engine::filter_detail
