#pragma once
// Tweens of UI components; each is bound to its component.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;

// Colour and opacity of an image or a text (any graphic).
Tween TweenColor(Graphic* graphic, Color to, float duration);
Tween TweenFade(Graphic* graphic, float alpha, float duration);
// An image's fill amount (0..1).
Tween TweenFillAmount(Image* image, float to, float duration);
// A canvas group's alpha.
Tween TweenFade(CanvasGroup* group, float alpha, float duration);

}  // namespace engine
