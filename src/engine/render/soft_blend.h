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

// One straight-alpha RGBA texel blended over an ARGB pixel as the software renderer blends one surface
// over another: a clear texel leaves the pixel, an opaque one replaces it, any other mixes each colour
// with a shift by 8 in place of a division by 255 (d + (s - d) * a / 256, rounded down) and the alpha
// as a + da * (255 - a) / 256.
inline uint32_t BlendOverBy256(const uint8_t* s, uint32_t d) {
  const uint32_t a = s[3];
  if (a == 0) return d;
  if (a == 255) return 0xFF000000u | uint32_t{s[0]} << 16 | uint32_t{s[1]} << 8 | s[2];
  // d + floor((s - d) * a / 256) is floor((s * a + d * (256 - a)) / 256).
  auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (256 - a)) >> 8; };
  return (a + ((d >> 24) * (255 - a) >> 8)) << 24 | mix(s[0], d >> 16 & 0xFF) << 16 | mix(s[1], d >> 8 & 0xFF) << 8 |
         mix(s[2], d & 0xFF);
}

// BlendOver for `n` texels of an RGBA row onto `n` pixels of an ARGB row, several at a time where the
// processor allows; runs of opaque or fully transparent texels under an identity tint are copied or
// skipped.
void BlendRow(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
// BlendOverBy256 for `n` texels of an RGBA row onto `n` pixels of an ARGB row.
void BlendRowBy256(uint32_t* d, const uint8_t* s, int n);
// BlendOver of one RGBA colour (no tint) onto `n` pixels.
void BlendFill(uint32_t* d, int n, const uint8_t* rgba);

// The ways BlendRow, BlendFill and BlendRowBy256 can go, for tests: one texel at a time, and on x86
// four (SSE2) or eight (AVX2, when HasAvx2) at a time.
namespace blend_detail {
void RowScalar(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void FillScalar(uint32_t* d, int n, const uint8_t* rgba);
void RowBy256Scalar(uint32_t* d, const uint8_t* s, int n);
#if defined(__x86_64__) || defined(__i386__)
void RowBy256Sse2(uint32_t* d, const uint8_t* s, int n);
void RowSse2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void RowAvx2(uint32_t* d, const uint8_t* s, int n, const BlendTint& t);
void FillSse2(uint32_t* d, int n, const uint8_t* rgba);
void FillAvx2(uint32_t* d, int n, const uint8_t* rgba);
bool HasAvx2();
#endif
}  // namespace blend_detail

}  // namespace engine
