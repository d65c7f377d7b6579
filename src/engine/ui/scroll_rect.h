#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectTransform;

// Scrolls `content` inside `viewport` (its own rectangle when none) by dragging and the wheel, with
// inertia and, for Elastic, a spring back past the edges. Moves the content's anchored position.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.f;

  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // 0 at the left/bottom end, 1 at the right/top end.
  Vector2 normalizedPosition();
  void set_normalizedPosition(Vector2 p);
  float horizontalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v);

  // Called with the normalised position whenever the content moved.
  std::vector<std::function<void(Vector2)>> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalized(float value, int axis);
  bool LocalCursor(const PointerEventData& e, Vector2* out) const;

  Rect viewBounds_, contentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_, contentStartPosition_;
  Vector2 prevPosition_;
  Rect prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
};

// Conversions between screen points and UI rectangles (overlay canvases: world space is screen space).
struct RectTransformUtility {
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2* localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3* worldPoint);
  static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // Screen position of a rectangle's centre.
  static Vector2 ScreenCenter(const RectTransform* rect);
};

namespace Mathf {
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
}

}  // namespace engine
