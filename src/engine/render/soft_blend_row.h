#pragma once
// The row blends written once over a set of vector operations; each processor variant instantiates
// them with its own set, in a file compiled for that processor.
#include <cstring>

#include "engine/render/soft_blend.h"

namespace engine::blend_detail {

// floor(v / 255) in each 16-bit lane, v at most 255 * 255: (v * 0x8081) >> 23.
template <class O>
inline typename O::V Div255x(typename O::V v) {
  return O::Shr16By7(O::MulHi16(v, O::Set16(static_cast<int16_t>(0x8081))));
}

// BlendOver a group of texels at a time: RGBA bytes turned into ARGB words, groups wholly clear skipped
// and wholly opaque ones under an identity tint copied, the rest blended in 16-bit lanes. Under an
// identity tint the tint's multiply is left out (it changes nothing). Under a tint's alpha, texels
// whose alpha it takes to 0 (a * t.a < 255) count as clear: they leave their pixels as they are.
template <class O, bool kIdentity>
inline void RowOf(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  using V = typename O::V;
  const V zero = O::Zero(), c255 = O::Set16(255);
  const V alphaMask = O::Set32(0xFF000000u);
  const V tint = O::Pair16(t.b, t.g, t.r, t.a);
  const V colourLanes = O::Pair16(-1, -1, -1, 0), alpha255 = O::Pair16(0, 0, 0, 255);
  // The largest texel alpha the tint takes to 0, in the alpha byte (t.a is not 0 here).
  const V clearBelow = O::Set32(static_cast<uint32_t>((255 + t.a - 1) / t.a - 1) << 24);
  auto over = [&](V sv, V dv) {
    if constexpr (!kIdentity) sv = Div255x<O>(O::Mul16(sv, tint));
    const V a = O::Alpha16(sv);
    // Colours times alpha; the alpha lane times 255 keeps alpha itself.
    const V p = Div255x<O>(O::Mul16(sv, O::Or(O::And(a, colourLanes), alpha255)));
    return O::Add16(p, Div255x<O>(O::Mul16(dv, O::Sub16(c255, a))));
  };
  // One group: `sp` RGBA texels over the ARGB pixels at `dp`.
  auto group = [&](uint32_t* dp, const uint8_t* sp) {
    const V src = O::ToArgb(O::Load(sp));
    const V alpha = O::And(src, alphaMask);
    if constexpr (kIdentity) {
      if (O::Equal32(alpha, zero) == O::kAll) return;
    } else {
      if (O::Equal32(O::SubSatU8(alpha, clearBelow), zero) == O::kAll) return;
    }
    if (kIdentity && O::Equal32(alpha, alphaMask) == O::kAll) {
      O::Store(dp, src);
      return;
    }
    const V dst = O::Load(dp);
    O::Store(dp, O::Pack(over(O::Low8(src), O::Low8(dst)), over(O::High8(src), O::High8(dst))));
  };
  int i = 0;
  for (; i + O::kTexels <= n; i += O::kTexels) group(d + i, s + i * 4);
  const int rest = n - i;
  if (rest <= 2) {  // a line's pixel or two: the one-texel blend is cheaper than a padded group
    RowScalar(d + i, s + i * 4, rest, t);
    return;
  }
  // The tail as one group, padded with clear texels that leave their pixels as they are.
  alignas(32) uint8_t sp[O::kTexels * 4] = {};
  alignas(32) uint32_t dp[O::kTexels] = {};
  std::memcpy(sp, s + i * 4, static_cast<size_t>(rest) * 4);
  std::memcpy(dp, d + i, static_cast<size_t>(rest) * 4);
  group(dp, sp);
  std::memcpy(d + i, dp, static_cast<size_t>(rest) * 4);
}

template <class O>
inline void Row(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  if (t.a == 0) return;  // every texel's alpha goes to 0
  if ((t.r & t.g & t.b & t.a) == 255)
    RowOf<O, true>(d, s, n, t);
  else
    RowOf<O, false>(d, s, n, t);
}

// One colour (straight RGBA) blended over `n` pixels: the premultiplied colour is the same for every
// pixel, so each pixel costs one multiply by the colour's inverse alpha.
template <class O>
inline void Fill(uint32_t* d, int n, const uint8_t* rgba) {
  using V = typename O::V;
  const uint32_t a = rgba[3];
  // As BlendOver with no tint: the colour times its alpha, the alpha lane the alpha itself.
  const V p = O::Pair16(static_cast<int16_t>(Div255(rgba[2] * a)), static_cast<int16_t>(Div255(rgba[1] * a)),
                        static_cast<int16_t>(Div255(rgba[0] * a)), static_cast<int16_t>(a));
  const V inv = O::Set16(static_cast<int16_t>(255 - a));
  auto over = [&](V dv) { return O::Add16(p, Div255x<O>(O::Mul16(dv, inv))); };
  int i = 0;
  for (; i + O::kTexels <= n; i += O::kTexels) {
    const V dst = O::Load(d + i);
    O::Store(d + i, O::Pack(over(O::Low8(dst)), over(O::High8(dst))));
  }
  for (; i < n; ++i) d[i] = BlendOver(rgba, BlendTint{}, d[i]);
}

}  // namespace engine::blend_detail
