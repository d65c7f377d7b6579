#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

// A vertical drag of its own rectangle between two heights, with optional inertia. The drag pauses
// while the chapter-star view is open (after Initialize).
class StreetDrag : public engine::Component {
 public:
  bool InputDrag = true;
  bool isInertia = false;
  engine::RectTransform* dragTarget = nullptr;
  float speed = 0;  // units per frame
  float speedSubFactor = 0.135f;
  float speedScale = 50;
  engine::Vector2 UD_Range{0, 0};  // x: lowest y, y: highest y
  engine::Vector3 mousePosition{};
  float DistanceFactor = 0.5625f;
  int StreetCount = 1;

  void SetInputDrag(bool on) { InputDrag = on; }
  void EnentOpenDrag(ArgPtr arg);
  void EnentCloseDrag(ArgPtr arg);
  void Initialize();
  void ReadDragTargetObjs();
  void CalculateOrGetCalculateEdge();
  void MoveToPosition() {}
  void UpdatePosition();
  void SpeedAutoSub();
  float AmendTargetYValue(float y) const;

 protected:
  void Awake() override { ReadDragTargetObjs(); }
  void Update() override;
};

// Scales its children to the screen height, once, two frames after it starts.
class StreetFitter : public engine::Component {
 protected:
  void Start() override;
};
