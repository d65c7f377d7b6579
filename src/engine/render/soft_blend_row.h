#pragma once
// The row blend written once over a set of vector operations; each processor variant instantiates it
// with its own set, in a file compiled for that processor.
#include "engine/render/soft_blend.h"

namespace engine::blend_detail {

// BlendOver a group of texels at a time: RGBA bytes turned into ARGB words, groups wholly clear skipped
// and wholly opaque ones under an identity tint copied, the rest blended in 16-bit lanes.
template <class O>
inline void Row(uint32_t* d, const uint8_t* s, int n, const BlendTint& t) {
  using V = typename O::V;
  const bool identity = (t.r & t.g & t.b & t.a) == 255;
  const V zero = O::Zero(), one = O::Set16(1), c255 = O::Set16(255);
  const V alphaMask = O::Set32(0xFF000000u), agMask = O::Set32(0xFF00FF00u), rbMask = O::Set32(0x00FF00FFu);
  const V tint = O::Pair16(t.b, t.g, t.r, t.a);
  const V colourLanes = O::Pair16(-1, -1, -1, 0), alpha255 = O::Pair16(0, 0, 0, 255);
  auto div255 = [&](V v) { return O::Shr16(O::Add16(O::Add16(v, one), O::Shr16(v))); };
  auto over = [&](V sv, V dv) {
    sv = div255(O::Mul16(sv, tint));
    const V a = O::Alpha16(sv);
    // Colours times alpha; the alpha lane times 255 keeps alpha itself.
    const V p = div255(O::Mul16(sv, O::Or(O::And(a, colourLanes), alpha255)));
    return O::Add16(p, div255(O::Mul16(dv, O::Sub16(c255, a))));
  };
  int i = 0;
  for (; i + O::kTexels <= n; i += O::kTexels) {
    V src = O::Load(s + i * 4);
    src = O::Or(O::And(src, agMask), O::SwapRB(O::And(src, rbMask)));
    const V alpha = O::And(src, alphaMask);
    if (O::Equal32(alpha, zero) == O::kAll) continue;
    if (identity && O::Equal32(alpha, alphaMask) == O::kAll) {
      O::Store(d + i, src);
      continue;
    }
    const V dst = O::Load(d + i);
    O::Store(d + i, O::Pack(over(O::Low8(src), O::Low8(dst)), over(O::High8(src), O::High8(dst))));
  }
  RowScalar(d + i, s + i * 4, n - i, t);
}

}  // namespace engine::blend_detail
