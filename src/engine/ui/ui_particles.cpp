/*
 * Draws a particle system inside the UI as upright squares, one rectangle per visible particle,
 * added to the same draw list as the other elements. Positions go through the element's transform
 * and are then flipped from y up to y down.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

void UISystem::EmitParticles(const UIElement& e, float screenH) {
  ParticleSystem* ps = e.particles;
  ClipRect clip;
  if (!DeviceClip(e.clip, screenH, &clip)) return;
  Sprite* sprite = ps->DrawSprite();
  Texture* tex = sprite ? sprite->texture() : nullptr;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  if (tex) {
    Rect r = sprite->rect();
    sx = static_cast<int>(std::lround(r.x));
    sw = static_cast<int>(std::lround(r.width));
    sh = static_cast<int>(std::lround(r.height));
    sy = tex->height() - static_cast<int>(std::lround(r.y)) - sh;  // from the texture's top row
    if (sw <= 0 || sh <= 0) tex = nullptr;
  }
  // Particles face the screen: the system's rotation moves them, its scale sizes them.
  const Affine2& m = e.world;
  // The root of the area factor gives one size for uneven scales, is unaffected by rotation and
  // ignores mirroring: 2 by 8 gives 4.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  float alpha = Mathf::Clamp01(e.alpha);
  for (const Particle& p : ps->particles()) {
    float side = p.size * scale;
    uint8_t a = Byte(p.color.a * alpha);
    if (side <= 0 || a == 0) continue;
    Vector2 c = m.Apply(p.position);
    // Edges snap to whole pixels, and a tiny particle still covers at least one.
    float left = std::round(c.x - side / 2), right = std::max(left + 1, std::round(c.x + side / 2));
    float top = std::round(screenH - c.y - side / 2), bottom = std::max(top + 1, std::round(screenH - c.y + side / 2));
    drawList_.AddRect(tex, clip, left, top, right - left, bottom - top, sx, sy, sw, sh, Byte(p.color.r),
                      Byte(p.color.g), Byte(p.color.b), a);
  }
}

}  // namespace engine
