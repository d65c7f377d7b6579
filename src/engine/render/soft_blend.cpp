#include "engine/render/soft_blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)
namespace {

inline __m128i Div255x8(__m128i v) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
}

// Two texels (BGRA in 16-bit lanes) over two pixels (the same), as BlendOver does per channel.
inline __m128i Over2(__m128i s, __m128i d, __m128i tint, __m128i colourLanes, __m128i alpha255) {
  s = Div255x8(_mm_mullo_epi16(s, tint));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // Colours times alpha; the alpha lane times 255 keeps alpha itself.
  const __m128i m = _mm_or_si128(_mm_and_si128(a, colourLanes), alpha255);
  const __m128i p = Div255x8(_mm_mullo_epi16(s, m));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(p, Div255x8(_mm_mullo_epi16(d, inv)));
}

}  // namespace

void BlendRow(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  const bool identity = (t.r & t.g & t.b & t.a) == 255;
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i agMask = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
  const __m128i rbMask = _mm_set1_epi32(0x00FF00FF);
  const __m128i tint = _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
  const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i alpha255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    // RGBA bytes to ARGB words: swap the R and B bytes of each texel.
    const __m128i rb = _mm_and_si128(src, rbMask);
    src = _mm_or_si128(_mm_and_si128(src, agMask), _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
    const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaMask), zero));
    if (alphas == 0xFFFF) continue;  // all four transparent: nothing changes, whatever the tint
    if (identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaMask), alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = Over2(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), tint, colourLanes, alpha255);
    const __m128i hi = Over2(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), tint, colourLanes, alpha255);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) d[i] = BlendOver(s + i * 4, t, d[i]);
}

#else

void BlendRow(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  for (int i = 0; i < n; ++i) d[i] = BlendOver(s + i * 4, t, d[i]);
}

#endif

}  // namespace engine
