/*
 * Turns a region attachment's placement into its four corners, centring the rectangle on (x, y)
 * before scale and rotation apply.
 */
#include "engine/skeleton/attachment.h"

namespace engine {

void RegionAttachment::ComputeCorners(Vector2 out[4]) const {
  Affine2 local = Affine2::TRS({x, y}, rotation, {scaleX, scaleY});
  float hw = width / 2, hh = height / 2;
  out[0] = local.Apply({-hw, -hh});
  out[1] = local.Apply({-hw, hh});
  out[2] = local.Apply({hw, hh});
  out[3] = local.Apply({hw, -hh});
}

}  // namespace engine
