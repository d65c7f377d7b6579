#pragma once
#include <cstdint>

namespace engine {

// The tint of a copy: colour and alpha multipliers (255 leaves a channel as it is).
struct BlendTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// floor(v / 255) for v in [0, 255 * 255], every product of two bytes.
inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// One straight-alpha RGBA texel tinted and blended "over" an ARGB pixel (0xAARRGGBB), rounding as the
// software renderer does: colour and alpha tint first, then the source premultiplied by its alpha.
inline uint32_t BlendOver(const uint8_t* s, const BlendTint& t, uint32_t d) {
  uint32_t sa = Div255(s[3] * uint32_t{t.a});
  uint32_t sr = Div255(Div255(s[0] * uint32_t{t.r}) * sa), sg = Div255(Div255(s[1] * uint32_t{t.g}) * sa),
           sb = Div255(Div255(s[2] * uint32_t{t.b}) * sa), inv = 255 - sa;
  uint32_t dr = sr + Div255(inv * (d >> 16 & 0xFF)), dg = sg + Div255(inv * (d >> 8 & 0xFF)),
           db = sb + Div255(inv * (d & 0xFF)), da = sa + Div255(inv * (d >> 24));
  return da << 24 | dr << 16 | dg << 8 | db;
}

// BlendOver for `n` texels of an RGBA row onto `n` pixels of an ARGB row, several at a time where the
// processor allows; runs of opaque or fully transparent texels under an identity tint are copied or
// skipped.
void BlendRow(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
// BlendOver of one RGBA colour (no tint) onto `n` pixels.
void BlendFill(uint32_t* d, int n, const uint8_t* rgba);

// The ways BlendRow and BlendFill can go, for tests: one texel at a time, and on x86 four (SSE2) or
// eight (AVX2, when HasAvx2) at a time.
namespace blend_detail {
void RowScalar(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void FillScalar(uint32_t* d, int n, const uint8_t* rgba);
#if defined(__x86_64__) || defined(__i386__)
void RowSse2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void RowAvx2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void FillSse2(uint32_t* d, int n, const uint8_t* rgba);
void FillAvx2(uint32_t* d, int n, const uint8_t* rgba);
bool HasAvx2();
#endif
}  // namespace blend_detail

}  // namespace engine
