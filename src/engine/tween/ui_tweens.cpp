/*
 * Creates tweens for the colour, alpha and fill of UI components. Each public function pairs one
 * of the constant accessors with an end value and passes both to Make, which returns an empty
 * handle for a null component.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

using tween_detail::Accessor;
using tween_detail::Value;

namespace {
// Unchecked, like the casts below: an accessor must be used only with the component type its
// public function takes.
Graphic* G(Object* o) { return static_cast<Graphic*>(o); }

// Writes all four channels, so a running TweenColor also overwrites the alpha set by a TweenFade
// on the same graphic.
const Accessor kColor{[](Object* o, float* v) {
                        Color c = G(o)->color();
                        v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                      },
                      [](Object* o, const float* v) {
                        G(o)->set_color({v[0], v[1], v[2], v[3]});
                      }};
const Accessor kAlpha{[](Object* o, float* v) { v[0] = G(o)->color().a; },
                      [](Object* o, const float* v) {
                        // Reading the colour back at each write keeps red, green and blue as they
                        // are now, even if they changed after the fade began.
                        Color c = G(o)->color();
                        c.a = v[0];
                        G(o)->set_color(c);
                      }};
const Accessor kFill{[](Object* o, float* v) { v[0] = static_cast<Image*>(o)->fillAmount(); },
                     [](Object* o, const float* v) { static_cast<Image*>(o)->set_fillAmount(v[0]); }};
// The alpha is a public field, so it is assigned directly with no setter in between.
const Accessor kGroupAlpha{[](Object* o, float* v) { v[0] = static_cast<CanvasGroup*>(o)->alpha; },
                           [](Object* o, const float* v) { static_cast<CanvasGroup*>(o)->alpha = v[0]; }};
}  // namespace

Tween TweenColor(Graphic* graphic, Color to, float duration) {
  float e[4] = {to.r, to.g, to.b, to.a};
  return tween_detail::Make(kColor, graphic, Value::Float, e, 4, duration);
}

Tween TweenFade(Graphic* graphic, float alpha, float duration) {
  return tween_detail::Make(kAlpha, graphic, Value::Float, &alpha, 1, duration);
}

Tween TweenFillAmount(Image* image, float to, float duration) {
  return tween_detail::Make(kFill, image, Value::Float, &to, 1, duration);
}

Tween TweenFade(CanvasGroup* group, float alpha, float duration) {
  return tween_detail::Make(kGroupAlpha, group, Value::Float, &alpha, 1, duration);
}

}  // namespace engine
