#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

// The pan and zoom of the chapter room, on the room view's object: one finger pans, two pinch, the
// mouse wheel zooms; two layers ([0] "RoleSkin", [1] the room) move and scale together within the
// chapter's limits, which narrow with the zoom. It also serves the programmed camera moves (zoom and
// centre for a sweep, close-ups of a piece or of the character) and turns the room music up or down
// when dragging is switched on or off.
class RoomDrag : public engine::Component {
 public:
  static RoomDrag* Instance;

  bool InputDrag = false;
  bool isInitialize = false;
  std::vector<engine::Ref<engine::RectTransform>> dragTargets;
  engine::Vector2 speed;
  float speedScale = 50;
  float scaleFactor = 0.03f;
  engine::Vector2 scaleRange{0.8f, 1.5f};
  engine::Vector2 LR_Range, UD_Range;
  engine::Vector2 LR_Range_Temp, UD_Range_Temp;
  engine::Vector3 mousePosition;
  float DistanceFactor = 1;
  float initialDistance = 0, currentDistance = 0, scaleDistanceLast = 0;
  bool drag = false;
  std::vector<engine::Vector2> poss;
  float initScale = 1;

  void Initialize();
  void RefreshDragRoomObjs(engine::RectTransform* room);
  void SetInputDrag();
  void SetInputDrag(bool input);
  void OnRefreshRange();
  void OnScaleToValue(float v);
  void OnFocusingZero();
  void ObjectToCenter(engine::RectTransform* rect, bool dialogue, std::function<void()> action);
  void OnScaleToMax();
  void OnScaleToMin();
  float AmendScaleValue(float v) const;
  float AmendTargetXValue(float x) const;
  float AmendTargetYValue(float y) const;
  void SetScaleByScrollWheel(float dir);
  void EnentOpenDrag();
  void EnentCloseDrag();

  // The limits of a zoom: the full ranges × f × s with f = (s − min zoom) / (max zoom − min zoom).
  void WeightLimits(float s);
  // Reloads the full limits and zoom range from the chapter row.
  void LoadLimits();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* Layer(size_t i) const;
  size_t LayerCount() const { return dragTargets.size(); }
  void ApplyPinch();
  static float Clamp(float v, engine::Vector2 lim) { return std::min(lim.y, std::max(lim.x, v)); }
  bool listening_ = false;
};
