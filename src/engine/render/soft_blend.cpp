/*
 * Blends rows of RGBA texels, or one colour, onto ARGB pixels. The public functions at the end
 * choose a path: scalar loops off x86, otherwise SSE2, or AVX2 where the processor reports it and
 * such a path exists. Sse2 supplies the vector operations for the shared Row and Fill templates,
 * while the divide-by-256 blend is written out here with its own scalar tail.
 */
#include "engine/render/soft_blend.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

#include "engine/render/soft_blend_row.h"
#define QUILL_BLEND_X86 1
#endif

namespace engine {

namespace blend_detail {

// One texel at a time through BlendOver, so the result per pixel is that function's by definition.
// A count of zero or less does nothing.
void RowScalar(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  for (int i = 0; i < n; ++i) d[i] = BlendOver(s + i * 4, t, d[i]);
}

// The default BlendTint has 255 in every channel, which leaves the colour unchanged.
void FillScalar(uint32_t* d, int n, const uint8_t* rgba) {
  for (int i = 0; i < n; ++i) d[i] = BlendOver(rgba, BlendTint{}, d[i]);
}

void RowBy256Scalar(uint32_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = BlendOverBy256(s + static_cast<size_t>(i) * 4, d[i]);
}

#if QUILL_BLEND_X86

namespace {

// The vector operations the blend needs at 128 bits (SSE2, every x86-64 processor). 16-bit lanes hold
// the channels of two texels (BGRA).
struct Sse2 {
  using V = __m128i;
  // kAll is the byte mask Equal32 returns when all four texels match: one bit for each of 16
  // bytes.
  static constexpr int kTexels = 4, kAll = 0xFFFF;
  static V Set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
  static V Set16(int16_t v) { return _mm_set1_epi16(v); }
  // Four lanes make up one texel in B, G, R, A order, so the pattern is repeated for the second
  // texel.
  static V Pair16(int16_t a, int16_t b, int16_t c, int16_t e) { return _mm_setr_epi16(a, b, c, e, a, b, c, e); }
  static V Load(const void* p) { return _mm_loadu_si128(static_cast<const V*>(p)); }
  static void Store(void* p, V v) { _mm_storeu_si128(static_cast<V*>(p), v); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  // RGBA bytes to ARGB words (red and blue swapped).
  static V ToArgb(V v) {
    // Bytes R, G, B, A load as the little-endian word 0xAABBGGRR. Alpha and green already sit
    // where ARGB wants them; red and blue trade places by 16-bit shifts.
    const V agMask = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), rbMask = _mm_set1_epi32(0x00FF00FF);
    const V rb = _mm_and_si128(v, rbMask);
    return _mm_or_si128(_mm_and_si128(v, agMask), _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
  }
  static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V Shr16By7(V v) { return _mm_srli_epi16(v, 7); }
  static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V SubSatU8(V a, V b) { return _mm_subs_epu8(a, b); }
  static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static int Equal32(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)); }
  static V Zero() { return _mm_setzero_si128(); }
  static V Low8(V v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
  static V High8(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
  // 0xFF picks lane 3 for all four positions, spreading each texel's alpha over its own channels.
  static V Alpha16(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
  // Undoes Low8 and High8, narrowing lanes to bytes and clamping to 0..255.
  static V Pack(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
};

}  // namespace

void RowSse2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) { Row<Sse2>(d, s, n, t); }

// Gives the same pixels as BlendOverBy256, four at a time. Loads and stores are unaligned, so the
// rows need no particular alignment.
void RowBy256Sse2(uint32_t* d, const uint8_t* s, int n) {
  const __m128i zero = _mm_setzero_si128(), alphaMask = Sse2::Set32(0xFF000000u);
  const __m128i c255 = _mm_set1_epi16(255), c256 = _mm_set1_epi16(256);
  // Selects the alpha lane of each texel, where the formula differs from that of the colours.
  const __m128i alphaLanes = Sse2::Pair16(0, 0, 0, -1);
  // Two texels in 16-bit lanes: colours (s * a + d * (256 - a)) >> 8, alpha a + (da * (255 - a)) >> 8.
  auto mix = [&](__m128i sv, __m128i dv) {
    // The weights add up to 256, so a sum is at most 255 * 256 = 65280 and fits an unsigned 16-bit
    // lane. With s = 200, a = 128 and d = 100 it is 38400 >> 8 = 150.
    const __m128i a = Sse2::Alpha16(sv);
    const __m128i colour =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, a), _mm_mullo_epi16(dv, _mm_sub_epi16(c256, a))), 8);
    // For a = 128 over an opaque pixel: 128 + (255 * 127 >> 8) = 128 + 126 = 254.
    const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(c255, a)), 8));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i src = Sse2::ToArgb(Sse2::Load(s + static_cast<size_t>(i) * 4));
    const __m128i alpha = _mm_and_si128(src, alphaMask);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask), clear = _mm_cmpeq_epi32(alpha, zero);
    // Four clear texels change nothing, so the destination is neither read nor written.
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      Sse2::Store(d + i, src);
      continue;
    }
    const __m128i dst = Sse2::Load(d + i);
    const __m128i mixed =
        _mm_packus_epi16(mix(Sse2::Low8(src), Sse2::Low8(dst)), mix(Sse2::High8(src), Sse2::High8(dst)));
    // Opaque texels replace their pixels and clear ones leave them.
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, src), _mm_and_si128(clear, dst)),
                                     _mm_andnot_si128(_mm_or_si128(opaque, clear), mixed));
    Sse2::Store(d + i, out);
  }
  // The remaining 0 to 3 texels go one by one, so no load or store passes the end of a row.
  RowBy256Scalar(d + i, s + static_cast<size_t>(i) * 4, n - i);
}
void FillSse2(uint32_t* d, int n, const uint8_t* rgba) { Fill<Sse2>(d, n, rgba); }

bool HasAvx2() {
  // The processor is asked once, on the first call; later calls read the stored answer.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif

}  // namespace blend_detail

void BlendRow(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
#if QUILL_BLEND_X86
  if (blend_detail::HasAvx2())
    blend_detail::RowAvx2(d, s, n, t);
  else
    blend_detail::RowSse2(d, s, n, t);
#else
  blend_detail::RowScalar(d, s, n, t);
#endif
}

void BlendRowBy256(uint32_t* d, const uint8_t* s, int n) {
#if QUILL_BLEND_X86
  // This blend has no AVX2 version, so x86 takes the SSE2 path without a check.
  blend_detail::RowBy256Sse2(d, s, n);
#else
  blend_detail::RowBy256Scalar(d, s, n);
#endif
}

void BlendFill(uint32_t* d, int n, const uint8_t* rgba) {
#if QUILL_BLEND_X86
  if (blend_detail::HasAvx2())
    blend_detail::FillAvx2(d, n, rgba);
  else
    blend_detail::FillSse2(d, n, rgba);
#else
  blend_detail::FillScalar(d, n, rgba);
#endif
}

}  // namespace engine
