/*
 * Moves a content rectangle behind a view by drag, wheel or script, with the damping and
 * point-conversion helpers this needs. UpdateBounds measures view and content in the view's local
 * space, and CalculateOffset turns those bounds into the shift that brings the content back in
 * range, so bounds must be fresh before an offset is taken. Input handlers move the content at
 * once; LateUpdate then handles coasting, spring-back, the speed picked up from a drag and change
 * notification.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"

namespace engine {

// Eases current towards target like a critically damped spring, carrying the speed between calls
// in vel. exp approximates e^-x with a cheap polynomial: smoothTime 0.1 and dt 0.02 give omega 20,
// x 0.4 and exp about 0.67.
float Mathf::SmoothDamp(float current, float target, float& vel, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Mathf::Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True when the step passed the target, as when going from 0 towards 10 lands on 10.3; snapping
  // to 10 with zero speed prevents oscillation.
  if ((originalTo - current > 0.f) == (out > originalTo)) {
    out = originalTo;
    vel = (out - originalTo) / std::max(dt, 1e-6f);
  }
  return out;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 p, Vector2* local) {
  if (!rect) return false;
  Affine2 m = rect->LocalToWorld();
  // A zero determinant, as from a scale of 0, has no inverse; local stays unwritten, so callers
  // must check the result.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  *local = m.Inverse().Apply(p);
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 p, Vector3* world) {
  if (!rect) return false;
  *world = {p.x, p.y, rect->position().z};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 p) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, p, &local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
  Rect r = rect->rect();
  return rect->LocalToWorld().Apply(r.center());
}

// ---- ScrollRect ----

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : rectTransform(); }

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  viewBounds_ = view->rect();
  if (!content) {
    contentBounds_ = {};
    return;
  }
  Vector3 c[4];
  content->GetWorldCorners(c);
  Affine2 toView = view->WorldToLocal();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& w : c) {
    Vector2 p = toView.Apply({w.x, w.y});
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  contentBounds_ = {x0, y0, x1 - x0, y1 - y0};
  // A content smaller than the view is kept at the content's pivot side of the view.
  Vector2 pivot = content->pivot();
  // With a view 200 wide, content 120 wide and pivot x 0.25, the excess is 80: the left edge moves
  // out by 20 and the width becomes 200.
  float excessX = viewBounds_.width - contentBounds_.width;
  if (excessX > 0) {
    contentBounds_.x -= excessX * pivot.x;
    contentBounds_.width += excessX;
  }
  float excessY = viewBounds_.height - contentBounds_.height;
  if (excessY > 0) {
    contentBounds_.y -= excessY * pivot.y;
    contentBounds_.height += excessY;
  }
}

// Returns the shift that makes the content cover the view again after moving by delta. With the
// view at 0..100 and content at 0..300, a delta of 30 gives -30. One correction per axis is enough
// because UpdateBounds makes the content at least as large as the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  float minX = contentBounds_.xMin() + delta.x, maxX = contentBounds_.xMax() + delta.x;
  float minY = contentBounds_.yMin() + delta.y, maxY = contentBounds_.yMax() + delta.y;
  if (horizontal) {
    if (minX > viewBounds_.xMin())
      offset.x = viewBounds_.xMin() - minX;
    else if (maxX < viewBounds_.xMax())
      offset.x = viewBounds_.xMax() - maxX;
  }
  if (vertical) {
    if (maxY < viewBounds_.yMax())
      offset.y = viewBounds_.yMax() - maxY;
    else if (minY > viewBounds_.yMin())
      offset.y = viewBounds_.yMin() - minY;
  }
  return offset;
}

namespace {
// Damped distance past the edge: it grows with the overshoot but stays below viewSize. Dragging
// 100 too far in a view of 100 shows about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

// Axes that are switched off keep their present position. Bounds are measured again after a move,
// so a later CalculateOffset starts from the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  if (!content) return;
  Vector2 cur = content->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    content->set_anchoredPosition(p);
    UpdateBounds();
  }
}

// Measured in the view's space, since the content itself moves during a drag and would shift the
// reading.
bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2* out) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  if (!LocalCursor(e, &pointerStartLocal_)) return;
  // Captured together with the cursor's start; OnDrag works from this pair, so rounding doesn't
  // build up over the drag.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!LocalCursor(e, &local)) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // contentBounds_ reflects the current position, so the delta is taken from there and not from
  // the drag's start.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel away from the user moves the content down
  if (vertical && !horizontal) {
    // The stronger wheel component drives the one enabled axis, so a sideways wheel also scrolls a
    // vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->anchoredPosition() + delta * (scrollSensitivity * 20.f);
  // Elastic content may leave the range here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& pos = axis == 0 ? position.x : position.y;
      float& vel = axis == 0 ? velocity_.x : velocity_.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        float speed = vel;
        float smooth = elasticity;
        pos = Mathf::SmoothDamp(pos, pos + off, speed, smooth, std::numeric_limits<float>::infinity(), dt);
        // Below 1 unit per second counts as rest; otherwise the speed would keep shrinking for a
        // long time.
        if (std::fabs(speed) < 1) speed = 0;
        vel = speed;
      } else if (inertia) {
        // decelerationRate is the fraction of speed left after one second, whatever the frame
        // rate: rate 0.25 with dt 0.5 turns 1000 into 500.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        pos += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 now = content->anchoredPosition();
    Vector2 newVelocity = (now - prevPosition_) / dt;
    // Blends in the measured speed, 20% at dt 0.02 and all of it from 0.1 s on, so one jerky frame
    // doesn't decide the speed after release.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
  }
  Vector2 now = content->anchoredPosition();
  if (!hasPrev_ || now != prevPosition_ || !(viewBounds_ == prevViewBounds_) ||
      !(contentBounds_ == prevContentBounds_)) {
    if (hasPrev_ && !onValueChanged.empty()) {
      Vector2 n = normalizedPosition();
      // Looping over a copy lets a listener change onValueChanged while it runs.
      auto listeners = onValueChanged;
      for (auto& f : listeners)
        if (f) f(n);
    }
    // now was read before the listeners ran, so if one of them moved the content, the next frame
    // sees a difference and notifies again.
    prevPosition_ = now;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
  }
}

// 0 aligns the left edges and 1 the right ones: view 0..100 with content -50..250 gives 50 / 200 =
// 0.25. Content pulled past an edge can give values outside 0..1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  if (contentBounds_.width <= viewBounds_.width) return viewBounds_.xMin() > contentBounds_.xMin() ? 1.f : 0.f;
  return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height) return viewBounds_.yMin() > contentBounds_.yMin() ? 1.f : 0.f;
  return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

// Inverse of the getters: finds where the content's minimum edge belongs and shifts the anchored
// position by the difference. With view 0..100, content 0..300 and value 0.25, the edge goes to
// -50. The position is written directly, so an axis closed to user scrolling moves too.
void ScrollRect::SetNormalized(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
  float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
  float viewMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
  float contentMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
  float hidden = contentSize - viewSize;
  float contentBoundsMinPosition = viewMin - value * hidden;
  float newAnchored = (axis == 0 ? content->anchoredPosition().x : content->anchoredPosition().y) +
                      contentBoundsMinPosition - contentMin;
  Vector2 p = content->anchoredPosition();
  float cur = axis == 0 ? p.x : p.y;
  if (std::fabs(cur - newAnchored) > 0.01f) {
    (axis == 0 ? p.x : p.y) = newAnchored;
    content->set_anchoredPosition(p);
    // Stops coasting on this axis alone; otherwise LateUpdate would carry the content away from
    // the requested place.
    velocity_ = axis == 0 ? Vector2{0, velocity_.y} : Vector2{velocity_.x, 0};
    UpdateBounds();
  }
}

void ScrollRect::set_horizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::set_verticalNormalizedPosition(float v) { SetNormalized(v, 1); }
void ScrollRect::set_normalizedPosition(Vector2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

}  // namespace engine
