#include "engine/render/soft_filter.h"

// Compiled for AVX2 processors only; FilterDown calls it where the processor has AVX2.
#if defined(__AVX2__)
#include <immintrin.h>

namespace engine::filter_detail {

void DownAvx2(const uint16_t* a, const uint16_t* b, int f, int w, uint8_t* out) {
  // As DownSse2, eight pixels at a time: (first, second) pairs multiplied and added in 32-bit lanes.
  const __m256i wt = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(f) << 16 | (128u - f)));
  const int n = w * 4;
  auto four = [&](int k) {  // four pixels' channels from k, in order (unpacks and packs keep to each half)
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k));
    const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(va, vb), wt), 14);
    const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(va, vb), wt), 14);
    return _mm256_packs_epi32(lo, hi);
  };
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    // The byte pack interleaves the halves of its two inputs: the 64-bit quarters put back in order.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(four(i), four(i + 16)), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
  }
  if (i < n) DownSse2(a + i, b + i, f, (n - i) / 4, out + i);
}

}  // namespace engine::filter_detail
#endif
