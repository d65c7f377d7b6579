#pragma once
#include "engine/core/math.h"
#include "engine/core/transform.h"

enum class AnchorPresets {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  BottomStretch = 9,  // no anchor box of its own
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16,
};

enum class PivotPresets {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

// Anchor and pivot presets of UI rectangles.
class RectTransformExtensions {
 public:
  static constexpr engine::Vector2 vTopLeft{0, 1};
  static constexpr engine::Vector2 vMidLeft{0, 0.5f};
  static constexpr engine::Vector2 vBottomLeft{0, 0};
  static constexpr engine::Vector2 vTopRight{1, 1};
  static constexpr engine::Vector2 vMidRight{1, 0.5f};
  static constexpr engine::Vector2 vBottomRight{1, 0};
  static constexpr engine::Vector2 vTopCenter{0.5f, 1};
  static constexpr engine::Vector2 vMidCenter{0.5f, 0.5f};
  static constexpr engine::Vector2 vBottomCenter{0.5f, 0};

  // Anchored position (offsetX, offsetY), then the preset's anchor box.
  static void SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
  static void SetPivot(engine::RectTransform* rect, PivotPresets preset);
  // The first preset whose box matches; MiddleCenter when none does.
  static AnchorPresets GetAnchorPresets(const engine::RectTransform* rect);
  static PivotPresets GetPivotPresets(const engine::RectTransform* rect);
  // Squared distance below 1e-10.
  static bool Equal(engine::Vector2 a, engine::Vector2 b);
};
