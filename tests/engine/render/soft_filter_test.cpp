// The two passes of the bilinear stretch, each way they can go, against the four-tap formula for one
// pixel.
#include "engine/render/soft_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/soft_blend.h"

using namespace engine;

namespace {

// Pairs the two passes of one implementation: `across` mixes a row of four-byte pixels into 16-bit
// channels, and `down` mixes two such rows into bytes, so `across` has to run once per source row
// first.
struct Way {
  const char* name;
  void (*across)(const uint8_t*, const FilterTap*, int, uint16_t*);
  void (*down)(const uint16_t*, const uint16_t*, int, int, uint8_t*);
};

std::vector<Way> Ways() {
  std::vector<Way> ways{{"dispatched", FilterAcross, FilterDown},
                        {"scalar", filter_detail::AcrossScalar, filter_detail::DownScalar}};
#if defined(__x86_64__) || defined(__i386__)
  ways.push_back({"sse2", filter_detail::AcrossSse2, filter_detail::DownSse2});
  // Run only where the CPU has AVX2, since its instructions would fault elsewhere; it borrows the
  // SSE2 `across`.
  if (blend_detail::HasAvx2()) ways.push_back({"avx2 down", filter_detail::AcrossSse2, filter_detail::DownAvx2});
#endif
  return ways;
}

}  // namespace

TEST(SoftFilter, BothPassesGiveTheFourTapMixOfEveryPixel) {
  std::mt19937 rng(5);
  const int srcW = 19;
  // Widths 0 to 41 take in the empty row and counts that leave a remainder after whole vectors.
  for (const Way& way : Ways())
    for (int w = 0; w <= 41; ++w)
      for (int round = 0; round < 12; ++round) {
        std::vector<uint8_t> top(srcW * 4), bottom(srcW * 4);
        // Edge bytes are where a saturating or signed multiply would go wrong.
        for (auto* row : {&top, &bottom})
          for (uint8_t& b : *row)
            b = round % 3 == 0 ? static_cast<uint8_t>(rng() % 2 * 255) : static_cast<uint8_t>(rng());
        std::vector<FilterTap> taps(static_cast<size_t>(w));
        for (FilterTap& t : taps) {
          t.i0 = static_cast<int>(rng() % srcW);
          // The right tap is clamped to column 18, so a tap starting there reads the same pixel
          // twice.
          t.i1 = std::min(srcW - 1, t.i0 + static_cast<int>(rng() % 2));
          // The weight stays within 0 to 127, so `i0` keeps a share of at least 1 in 128.
          t.f = round % 4 == 1 ? static_cast<int>(rng() % 2) * 127 : static_cast<int>(rng() % 128);
        }
        const int fy = round % 4 == 2 ? 0 : static_cast<int>(rng() % 128);
        // The extra last element is a guard that a pass must leave untouched.
        std::vector<uint16_t> a(static_cast<size_t>(w) * 4 + 1, 0xDEAD), b(a);
        std::vector<uint8_t> out(static_cast<size_t>(w) * 4 + 1, 0xAB);
        way.across(top.data(), taps.data(), w, a.data());
        way.across(bottom.data(), taps.data(), w, b.data());
        way.down(a.data(), b.data(), fy, w, out.data());
        ASSERT_EQ(a.back(), 0xDEAD) << way.name << ": across wrote past its row";
        ASSERT_EQ(out.back(), 0xAB) << way.name << ": down wrote past its row";
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 4; ++c) {
            const FilterTap& t = taps[static_cast<size_t>(x)];
            const int g = 128 - t.f, gy = 128 - fy;
            const int up = top[t.i0 * 4 + c] * g + top[t.i1 * 4 + c] * t.f;
            const int low = bottom[t.i0 * 4 + c] * g + bottom[t.i1 * 4 + c] * t.f;
            // Each pass has weights summing to 128, hence the shift by 14, which truncates. Bytes
            // 100 and 200 at `f` 32 give 16000; over a zero lower row at `fy` 64 that is 1024000
            // >> 14 = 62.
            ASSERT_EQ(out[x * 4 + c], (up * gy + low * fy) >> 14)
                << way.name << ", width " << w << ", pixel " << x << ", channel " << c;
          }
      }
}
