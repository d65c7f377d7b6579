/*
 * Edits one coordinate of a rectangle's position, size or offsets by reading the current vector,
 * replacing or adding to one part and writing the whole vector back. The Set methods give the same
 * result when repeated, while the Add methods accumulate. InitScaleAndPos combines several such
 * steps to reset a rectangle.
 */
#include "Extend/RectTransformExtension.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

using engine::RectTransform;
using engine::Vector2;

engine::Tween RectTransformExtension::DOSizeDeltaX(RectTransform* rect, float x, float duration) {
  // The height is read once, now, and becomes part of the tween's target. A height changed by
  // other code during the tween is not followed.
  return engine::TweenSizeDelta(rect, {x, rect->sizeDelta().y}, duration);
}
engine::Tween RectTransformExtension::DOSizeDeltaY(RectTransform* rect, float y, float duration) {
  // Here the width is the part fixed at the call, as the height is in DOSizeDeltaX.
  return engine::TweenSizeDelta(rect, {rect->sizeDelta().x, y}, duration);
}
void RectTransformExtension::SetActive(RectTransform* rect, bool active) { rect->gameObject()->SetActive(active); }
void RectTransformExtension::SetAnchoredPositionX(RectTransform* rect, float x) {
  rect->set_anchoredPosition({x, rect->anchoredPosition().y});
}
void RectTransformExtension::SetAnchoredPositionY(RectTransform* rect, float y) {
  rect->set_anchoredPosition({rect->anchoredPosition().x, y});
}
void RectTransformExtension::AddAnchoredPositionX(RectTransform* rect, float x) {
  // The step is relative: from x = 10, two calls with 5 give 20.
  rect->set_anchoredPosition(rect->anchoredPosition() + Vector2(x, 0));
}
void RectTransformExtension::AddAnchoredPositionY(RectTransform* rect, float y) {
  rect->set_anchoredPosition(rect->anchoredPosition() + Vector2(0, y));
}
void RectTransformExtension::SetSizeDeltaX(RectTransform* rect, float x) {
  rect->set_sizeDelta({x, rect->sizeDelta().y});
}
void RectTransformExtension::SetSizeDeltaY(RectTransform* rect, float y) {
  rect->set_sizeDelta({rect->sizeDelta().x, y});
}
void RectTransformExtension::AddSizeDeltaX(RectTransform* rect, float x) {
  rect->set_sizeDelta(rect->sizeDelta() + Vector2(x, 0));
}
void RectTransformExtension::AddSizeDeltaY(RectTransform* rect, float y) {
  rect->set_sizeDelta(rect->sizeDelta() + Vector2(0, y));
}

void RectTransformExtension::InitScaleAndPos(RectTransform* rect, bool leftRight, bool topBottom, bool all) {
  rect->set_localScale({1, 1, 1});
  rect->set_anchoredPosition({0, 0});
  // The local position is read after the anchored position is reset, so x and y keep what that
  // reset produced and only z is cleared.
  auto p = rect->localPosition();
  rect->set_localPosition({p.x, p.y, 0});
  // Only the x parts are cleared here; each y is read back and kept, so a vertical inset survives
  // unless topBottom or all is set.
  if (leftRight) {
    rect->set_offsetMax({0, rect->offsetMax().y});
    rect->set_offsetMin({0, rect->offsetMin().y});
  }
  if (topBottom) {
    rect->set_offsetMax({rect->offsetMax().x, 0});
    rect->set_offsetMin({rect->offsetMin().x, 0});
  }
  // This clears both parts of both offsets, so with all set the other two flags make no difference
  // to the final offsets.
  if (all) InitOffsetMaxMin(rect);
}

void RectTransformExtension::SetOffsetMaxX(RectTransform* rect, float right) {
  rect->set_offsetMax({right, rect->offsetMax().y});
}
void RectTransformExtension::SetOffsetMinX(RectTransform* rect, float left) {
  rect->set_offsetMin({left, rect->offsetMin().y});
}
void RectTransformExtension::SetOffsetMaxY(RectTransform* rect, float top) {
  rect->set_offsetMax({rect->offsetMax().x, top});
}
void RectTransformExtension::SetOffsetMinY(RectTransform* rect, float bottom) {
  rect->set_offsetMin({rect->offsetMin().x, bottom});
}
void RectTransformExtension::InitOffsetMaxMin(RectTransform* rect) {
  rect->set_offsetMax({0, 0});
  rect->set_offsetMin({0, 0});
}
// Writes the anchors alone and makes no correction to position, size or offsets; a caller that
// wants those reset does it separately.
void RectTransformExtension::SetAnchor(RectTransform* rect, float minX, float minY, float maxX, float maxY) {
  rect->set_anchorMin({minX, minY});
  rect->set_anchorMax({maxX, maxY});
}
