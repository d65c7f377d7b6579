#pragma once
// The bilinear filter's last step: two source rows, each already mixed across (every pixel as two
// words of two 16-bit lanes: bytes 0 and 2, then bytes 1 and 3, each weighted by 128), mixed down with
// weight f (of 128) of the second; the four taps' weights are taken together and shifted once, as the
// software renderer rounds.
#include <cstdint>

namespace engine::filter_detail {

// One pixel: a and b point at its two words in each row.
uint32_t MixDownOne(const uint32_t* a, const uint32_t* b, int f);
// `w` pixels of a row, one at a time.
void MixDownRowScalar(const uint32_t* m0, const uint32_t* m1, int f, uint32_t* out, int w);
// The same, four pixels at a time with SSE2 where the processor has it (the same results).
void MixDownRow(const uint32_t* m0, const uint32_t* m1, int f, uint32_t* out, int w);

}  // namespace engine::filter_detail
