// The bilinear filter's row mix-down, vector form against the one-pixel form.
#include "engine/render/soft_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine::filter_detail;

TEST(SoftFilter, RowMixDownEqualsTheOnePixelFormForEveryWeightAndWidth) {
  std::mt19937 rng(7);
  // Lanes as mixing across leaves them: a byte times a weight of 128 at the most.
  auto lane = [&] { return std::uniform_int_distribution<uint32_t>(0, 255 * 128)(rng); };
  for (int w : {0, 1, 3, 4, 5, 8, 13, 64, 90}) {
    std::vector<uint32_t> m0(2 * w), m1(2 * w);
    for (int f = 0; f <= 128; ++f) {
      for (size_t i = 0; i < m0.size(); ++i) {
        m0[i] = lane() | lane() << 16;
        m1[i] = lane() | lane() << 16;
      }
      if (f == 64 && w > 0) m0[0] = m0[1] = m1[0] = m1[1] = (255 * 128) | (255 * 128) << 16;  // the largest lanes
      std::vector<uint32_t> vec(w + 1, 0xDEADBEEF), one(w + 1, 0xDEADBEEF);
      MixDownRow(m0.data(), m1.data(), f, vec.data(), w);
      MixDownRowScalar(m0.data(), m1.data(), f, one.data(), w);
      ASSERT_EQ(vec, one) << "width " << w << ", weight " << f;
      if (w > 0 && f == 64) {
        EXPECT_EQ(one[0], 0xFFFFFFFFu);
      }
    }
  }
}
