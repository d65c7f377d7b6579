/*
 * Instantiates the shared Row and Fill templates with 256-bit operations, handling eight texels
 * per step. The Avx2 struct offers the same set of names as the SSE2 one, so the blending logic
 * stays in one place and only the width and the instructions differ. Without AVX2 enabled for this
 * source, it compiles to nothing.
 */
#include "engine/render/soft_blend.h"

// Compiled for AVX2 processors only; BlendRow calls it where the processor has AVX2.
#if defined(__AVX2__)
#include <immintrin.h>

#include "engine/render/soft_blend_row.h"

namespace engine::blend_detail {
namespace {

// 256-bit unpacks and packs work on each 128-bit half, which keeps the texels in order.
struct Avx2 {
  using V = __m256i;
  // The byte mask has 32 bits here, so all texels equal reads as -1 in an int.
  static constexpr int kTexels = 8, kAll = -1;
  static V Set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
  static V Set16(int16_t v) { return _mm256_set1_epi16(v); }
  static V Pair16(int16_t a, int16_t b, int16_t c, int16_t e) {
    return _mm256_setr_epi16(a, b, c, e, a, b, c, e, a, b, c, e, a, b, c, e);
  }
  static V Load(const void* p) { return _mm256_loadu_si256(static_cast<const V*>(p)); }
  static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<V*>(p), v); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  // RGBA bytes to ARGB words: one byte shuffle per group.
  static V ToArgb(V v) {
    // The shuffle indexes within each 128-bit half, so the second half repeats 0 to 15 rather than
    // going on to 31. Indices 2, 1, 0, 3 swap red and blue and keep alpha.
    const V order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7, 10,
                                     9, 8, 11, 14, 13, 12, 15);
    return _mm256_shuffle_epi8(v, order);
  }
  static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V Shr16By7(V v) { return _mm256_srli_epi16(v, 7); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V SubSatU8(V a, V b) { return _mm256_subs_epu8(a, b); }
  static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static int Equal32(V a, V b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)); }
  static V Zero() { return _mm256_setzero_si256(); }
  // Yields texels 0, 1, 4 and 5, and High8 yields 2, 3, 6 and 7; Pack joins them back as 0 to 7.
  static V Low8(V v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
  static V High8(V v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
  static V Alpha16(V v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xFF), 0xFF); }
  static V Pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
};

}  // namespace

void RowAvx2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) { Row<Avx2>(d, s, n, t); }
void FillAvx2(uint32_t* d, int n, const uint8_t* rgba) { Fill<Avx2>(d, n, rgba); }

}  // namespace engine::blend_detail
#endif
