// The row blend against the one-texel blend it speeds up, and the division it rests on.
#include "engine/render/soft_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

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
  if (blend_detail::HasAvx2()) rows.push_back({"avx2", blend_detail::RowAvx2});
#endif
  return rows;
}

}  // namespace

TEST(SoftBlend, RowMatchesTheOneTexelBlendForEveryTintAndLength) {
  std::mt19937 rng(77);
  auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
  // Alphas drawn from the edge values and at random, so runs of opaque and clear texels occur.
  auto alpha = [&]() -> uint8_t {
    switch (rng() % 4) {
      case 0:
        return 0;
      case 1:
        return 255;
      default:
        return byte();
    }
  };
  const BlendTint tints[] = {{}, {255, 255, 255, 90}, {40, 200, 255, 255}, {0, 0, 0, 0}, {17, 99, 201, 1}};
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
          for (int i = 0; i < n; ++i) want[i] = BlendOver(s.data() + i * 4, t, d[i]);
          row(d.data(), s.data(), n, t);
          ASSERT_EQ(d, want) << name << ", n " << n << ", tint " << int{t.r} << "," << int{t.g} << "," << int{t.b}
                             << "," << int{t.a};
        }
      }
}

TEST(SoftBlend, OpaqueAndClearTexelsUnderNoTint) {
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
      for (int i = 0; i < 4; ++i) c[i] = k < 5 ? colours[k][i] : static_cast<uint8_t>(rng() & 0xFF);
      for (int n = 0; n <= 21; ++n) {
        std::vector<uint32_t> d(static_cast<size_t>(n)), want(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) d[i] = static_cast<uint32_t>(rng());
        for (int i = 0; i < n; ++i) want[i] = BlendOver(c, BlendTint{}, d[i]);
        fill(d.data(), n, c);
        ASSERT_EQ(d, want) << name << ", n " << n << ", colour " << int{c[0]} << "," << int{c[1]} << "," << int{c[2]}
                           << "," << int{c[3]};
      }
    }
}
