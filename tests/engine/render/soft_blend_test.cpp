// The row blend against the one-texel blend it speeds up, and the division it rests on.
#include "engine/render/soft_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

// The loop is exhaustive rather than sampled: two bytes multiply to at most 255 * 255 = 65025, so
// every value a blend can hand to Div255 is checked, including both sides of each step, such as
// 254 giving 0 and 255 giving 1.
TEST(SoftBlend, Div255IsTheFloorOfDivisionForEveryProductOfTwoBytes) {
  for (uint32_t v = 0; v <= 255 * 255; ++v) ASSERT_EQ(Div255(v), v / 255) << v;
}

namespace {

using RowFn = void (*)(uint32_t*, const uint8_t*, int, const BlendTint&);

// BlendRow and each way it can go on this processor.
std::vector<std::pair<const char*, RowFn>> Rows() {
  std::vector<std::pair<const char*, RowFn>> rows{{"dispatched", BlendRow}, {"scalar", blend_detail::RowScalar}};
#if defined(__x86_64__) || defined(__i386__)
  rows.push_back({"sse2", blend_detail::RowSse2});
  // AVX2 is optional on x86, and running its instructions on a processor without it stops the
  // program, so this row joins the list only when HasAvx2 reports it.
  if (blend_detail::HasAvx2()) rows.push_back({"avx2", blend_detail::RowAvx2});
#endif
  return rows;
}

}  // namespace

TEST(SoftBlend, RowMatchesTheOneTexelBlendForEveryTintAndLength) {
  // The fixed seed makes a failing case come back identically on the next run.
  std::mt19937 rng(77);
  auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
  // Alphas drawn from the edge values, those a faint tint takes to 0 or just not (3 and 14 take
  // alphas below 85 and 19 to 0) and at random, so runs of opaque and clear texels occur.
  const uint8_t edges[] = {84, 85, 18, 19, 254};
  auto alpha = [&]() -> uint8_t {
    // Clear, opaque and edge alphas each get one case in five; the default takes the remaining
    // two.
    switch (rng() % 5) {
      case 0:
        return 0;
      case 1:
        return 255;
      case 2:
        return edges[rng() % 5];
      default:
        return byte();
    }
  };
  // The faint tints pair with the edge alphas: under 3, 84 gives 252 / 255 = 0 and 85 gives 1;
  // under 14, 18 gives 252 / 255 = 0 and 19 gives 266 / 255 = 1. Change one list and the other has
  // to follow.
  const BlendTint tints[] = {{},
                             {255, 255, 255, 90},
                             {40, 200, 255, 255},
                             {0, 0, 0, 0},
                             {17, 99, 201, 1},
                             {255, 255, 255, 3},
                             {111, 227, 255, 14}};
  for (auto [name, row] : Rows())
    for (const BlendTint& t : tints)
      for (int n = 0; n <= 37; ++n) {
        for (int round = 0; round < 20; ++round) {
          std::vector<uint8_t> s(static_cast<size_t>(n) * 4);
          const bool runs = round % 2 == 0;  // whole groups of one alpha
          uint8_t runAlpha = alpha();
          for (int i = 0; i < n; ++i) {
            if (runs && i % 4 == 0) runAlpha = alpha();
            s[i * 4 + 0] = byte(), s[i * 4 + 1] = byte(), s[i * 4 + 2] = byte();
            s[i * 4 + 3] = runs ? runAlpha : alpha();
          }
          std::vector<uint32_t> d(static_cast<size_t>(n)), want(static_cast<size_t>(n));
          for (int i = 0; i < n; ++i) d[i] = static_cast<uint32_t>(rng());
          // The expected pixels are worked out first because the row overwrites d in place.
          for (int i = 0; i < n; ++i) want[i] = BlendOver(s.data() + i * 4, t, d[i]);
          row(d.data(), s.data(), n, t);
          ASSERT_EQ(d, want) << name << ", n " << n << ", tint " << int{t.r} << "," << int{t.g} << "," << int{t.b}
                             << "," << int{t.a};
        }
      }
}

TEST(SoftBlend, OpaqueAndClearTexelsUnderNoTint) {
  // Opaque and clear texels alternate within one group of four, so neither a whole-group copy nor
  // a whole-group skip gives the right result. Source bytes run red, green, blue, alpha, while a
  // pixel holds alpha in its top byte and blue in its lowest: 10, 20, 30, 255 becomes 0xFF0A141E.
  const uint8_t s[] = {10, 20, 30, 255, 1, 2, 3, 0, 200, 100, 50, 255, 9, 9, 9, 0};
  for (auto [name, row] : Rows()) {
    SCOPED_TRACE(name);
    uint32_t d[] = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u};
    row(d, s, 4, BlendTint{});
    EXPECT_EQ(d[0], 0xFF0A141Eu);
    EXPECT_EQ(d[1], 0x55667788u);
    EXPECT_EQ(d[2], 0xFFC86432u);
    EXPECT_EQ(d[3], 0xDDEEFF00u);
  }
}

// The surface-over-surface blend: every way it goes gives the one-texel blend, whose formula holds
// for every texel alpha over every destination byte.
TEST(SoftBlend, By256RowMatchesTheOneTexelBlendAndItsFormula) {
  // Alphas 0 and 255 stay out because the formula does not hold there: at 255, white over black
  // would give 255 * 255 >> 8 = 254 instead of 255. The end of the test checks those two as skip
  // and copy.
  for (uint32_t a = 1; a < 255; ++a)
    for (uint32_t dc = 0; dc < 256; dc += 5)
      for (uint32_t sc = 0; sc < 256; sc += 3) {
        const uint8_t s[4] = {static_cast<uint8_t>(sc), 0, static_cast<uint8_t>(255 - sc), static_cast<uint8_t>(a)};
        // Each channel gets its own value relation, blue running opposite to red and green fixed
        // at 7, so swapped channels show up as a mismatch.
        const uint32_t d = dc << 24 | dc << 16 | 7u << 8 | (255 - dc);
        const uint32_t got = BlendOverBy256(s, d);
        // The shift rounds a negative difference down, not towards zero: 0 over 7 at alpha 128 is
        // 7 + (-896 >> 8) = 7 - 4 = 3.
        auto mix = [a](int sv, int dv) { return static_cast<uint32_t>(dv + ((sv - dv) * static_cast<int>(a) >> 8)); };
        ASSERT_EQ(got >> 16 & 0xFF, mix(static_cast<int>(sc), static_cast<int>(dc))) << a << " " << sc << " " << dc;
        ASSERT_EQ(got & 0xFF, mix(static_cast<int>(255 - sc), static_cast<int>(255 - dc)));
        ASSERT_EQ(got >> 8 & 0xFF, mix(0, 7));
        // Alpha has its own formula: 128 over an opaque pixel gives 128 + (255 * 127 >> 8) = 254.
        ASSERT_EQ(got >> 24, a + (dc * (255 - a) >> 8));
      }
  using By256Fn = void (*)(uint32_t*, const uint8_t*, int);
  std::vector<std::pair<const char*, By256Fn>> rows{{"dispatched", BlendRowBy256},
                                                    {"scalar", blend_detail::RowBy256Scalar}};
#if defined(__x86_64__) || defined(__i386__)
  rows.push_back({"sse2", blend_detail::RowBy256Sse2});
#endif
  std::mt19937 rng(5);
  const uint8_t edges[] = {0, 1, 128, 254, 255};
  for (auto [name, row] : rows)
    for (int n = 0; n <= 37; ++n)
      for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> s(static_cast<size_t>(n) * 4);
        uint8_t runAlpha = 0;
        for (int i = 0; i < n; ++i) {
          if (i % 4 == 0) runAlpha = edges[rng() % 5];
          for (int c = 0; c < 3; ++c) s[i * 4 + c] = static_cast<uint8_t>(rng());
          // Whole groups of one edge alpha in half the rounds, any alpha per texel in the rest.
          s[i * 4 + 3] = round % 2 ? runAlpha : static_cast<uint8_t>(rng() % 3 ? rng() : edges[rng() % 5]);
        }
        std::vector<uint32_t> d(static_cast<size_t>(n)), want(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) d[i] = static_cast<uint32_t>(rng());
        for (int i = 0; i < n; ++i) want[i] = BlendOverBy256(s.data() + i * 4, d[i]);
        row(d.data(), s.data(), n);
        ASSERT_EQ(d, want) << name << ", n " << n << ", round " << round;
      }
  // Clear texels leave the pixel, opaque ones replace it.
  const uint8_t s[] = {10, 20, 30, 255, 1, 2, 3, 0};
  uint32_t d[] = {0x11223344u, 0x55667788u};
  BlendRowBy256(d, s, 2);
  EXPECT_EQ(d[0], 0xFF0A141Eu);
  EXPECT_EQ(d[1], 0x55667788u);
}

TEST(SoftBlend, FillMatchesTheOneTexelBlendForEveryColourAndLength) {
  using FillFn = void (*)(uint32_t*, int, const uint8_t*);
  std::vector<std::pair<const char*, FillFn>> fills{{"dispatched", BlendFill}, {"scalar", blend_detail::FillScalar}};
#if defined(__x86_64__) || defined(__i386__)
  fills.push_back({"sse2", blend_detail::FillSse2});
  if (blend_detail::HasAvx2()) fills.push_back({"avx2", blend_detail::FillAvx2});
#endif
  std::mt19937 rng(91);
  const uint8_t colours[][4] = {
      {0, 0, 0, 0}, {255, 255, 255, 255}, {10, 200, 30, 1}, {0, 0, 0, 128}, {90, 80, 70, 254}};
  for (auto [name, fill] : fills)
    for (int k = 0; k < 25; ++k) {
      uint8_t c[4];
      // The first five rounds take the listed colours, the other twenty random ones; the 5 must
      // match the number of rows in colours, or the index runs past the table.
      for (int i = 0; i < 4; ++i) c[i] = k < 5 ? colours[k][i] : static_cast<uint8_t>(rng() & 0xFF);
      for (int n = 0; n <= 21; ++n) {
        std::vector<uint32_t> d(static_cast<size_t>(n)), want(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) d[i] = static_cast<uint32_t>(rng());
        // A fill has to equal blending the same untinted texel over each pixel, so the one-texel
        // blend serves as the reference here too.
        for (int i = 0; i < n; ++i) want[i] = BlendOver(c, BlendTint{}, d[i]);
        fill(d.data(), n, c);
        ASSERT_EQ(d, want) << name << ", n " << n << ", colour " << int{c[0]} << "," << int{c[1]} << "," << int{c[2]}
                           << "," << int{c[3]};
      }
    }
}
