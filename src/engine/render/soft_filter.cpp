/*
 * Mixes pairs of RGBA texels along a row, then pairs of the resulting rows, to make bilinearly
 * scaled pixels. FilterAcross leaves its sums 128 times too large in 16 bits; FilterDown takes two
 * such rows and removes the scale of both passes with one shift, so it needs the across results as
 * they are. The vector versions hand leftover pixels to narrower ones and produce the same values.
 */
#include "engine/render/soft_filter.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include "engine/render/soft_blend.h"
#define QUILL_FILTER_X86 1
#endif

namespace engine {

namespace filter_detail {

// The weights add up to 128, so with f = 32, texel values 100 and 200 give 100 * 96 + 200 * 32 =
// 16000, which is 125 * 128.
void AcrossScalar(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out) {
  for (int x = 0; x < w; ++x) {
    const FilterTap& t = taps[x];
    const uint8_t *p = row + t.i0 * 4, *q = row + t.i1 * 4;
    const int g = 128 - t.f;
    for (int c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<uint16_t>(p[c] * g + q[c] * t.f);
  }
}

// Each pass scales by 128, hence the shift by 14; it drops the fraction. The largest input, 32640,
// comes back as 255.
void DownScalar(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out) {
  const uint32_t g = 128 - static_cast<uint32_t>(f), uf = static_cast<uint32_t>(f);
  for (int i = 0; i < w * 4; ++i) out[i] = static_cast<uint8_t>((a[i] * g + b[i] * uf) >> 14);
}

#if QUILL_FILTER_X86

namespace {

// The pair (weight of the first, weight of the second) in each 32-bit lane, for _mm_madd_epi16
// over interleaved (first, second) values; every value stays below 2^15, so the signed multiply holds.
inline __m128i Weights(int f) { return _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(f) << 16 | (128u - f))); }

// Reads exactly four bytes at any alignment, so the last texel of a row is not read past.
inline __m128i Texel(const uint8_t* p) {
  int v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}

}  // namespace

void AcrossSse2(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 2 <= w; x += 2) {
    const FilterTap &t0 = taps[x], &t1 = taps[x + 1];
    const __m128i p = _mm_unpacklo_epi32(Texel(row + t0.i0 * 4), Texel(row + t1.i0 * 4));
    const __m128i q = _mm_unpacklo_epi32(Texel(row + t0.i1 * 4), Texel(row + t1.i1 * 4));
    // The low eight bytes belong to pixel x and the high eight to x + 1, so each half can take its
    // own tap's weights.
    const __m128i pq = _mm_unpacklo_epi8(p, q);  // the two texels' channels side by side
    const __m128i r0 = _mm_madd_epi16(_mm_unpacklo_epi8(pq, zero), Weights(t0.f));
    const __m128i r1 = _mm_madd_epi16(_mm_unpackhi_epi8(pq, zero), Weights(t1.f));
    // Sums reach at most 32640, under the signed limit of 32767, so this pack never saturates.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), _mm_packs_epi32(r0, r1));
  }
  // `row` is not advanced with the taps, because i0 and i1 count from its start.
  if (x < w) AcrossScalar(row, taps + x, w - x, out + x * 4);
}

void DownSse2(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out) {
  const __m128i wt = Weights(f);
  const int n = w * 4;
  int i = 0;
  auto two = [&](int k) {  // two pixels' channels from k
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
    const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), wt), 14);
    const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), wt), 14);
    return _mm_packs_epi32(lo, hi);
  };
  for (; i + 16 <= n; i += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two(i), two(i + 8)));
  for (; i + 8 <= n; i += 8) {
    const __m128i r = two(i);
    // Stores only the low half, since `out` may end after these two pixels.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(r, r));
  }
  // One pixel is left here when w is odd.
  if (i < n) DownScalar(a + i, b + i, f, (n - i) / 4, out + i);
}

#endif

}  // namespace filter_detail

void FilterAcross(const uint8_t* row, const FilterTap* taps, int w, uint16_t* out) {
#if QUILL_FILTER_X86
  filter_detail::AcrossSse2(row, taps, w, out);
#else
  filter_detail::AcrossScalar(row, taps, w, out);
#endif
}

void FilterDown(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out) {
#if QUILL_FILTER_X86
  if (blend_detail::HasAvx2())
    filter_detail::DownAvx2(a, b, f, w, out);
  else
    filter_detail::DownSse2(a, b, f, w, out);
#else
  filter_detail::DownScalar(a, b, f, w, out);
#endif
}

}  // namespace engine
