/*
 * Translates between named presets and the anchor and pivot vectors of a rectangle. PointOf maps
 * the nine point presets to coordinates and BoxOf builds an anchor minimum and maximum from them;
 * the setters write these values and the getters compare the rectangle with them in turn.
 */
#include "Extend/RectTransformExtensions.h"

#include <optional>
#include <utility>

using engine::Vector2;
using Box = std::pair<Vector2, Vector2>;
using RTE = RectTransformExtensions;

namespace {

// The table order must match the values 0 to 8 of both enums, and preset must lie in that range.
// For example, 5 is MiddleRight, (1, 0.5).
Vector2 PointOf(int preset) {
  static constexpr Vector2 kPoints[] = {RTE::vTopLeft,    RTE::vTopCenter,    RTE::vTopRight,
                                        RTE::vMidLeft,    RTE::vMidCenter,    RTE::vMidRight,
                                        RTE::vBottomLeft, RTE::vBottomCenter, RTE::vBottomRight};
  return kPoints[preset];
}

// The pair is the anchor minimum and maximum. A point preset has both equal; a stretch spans them,
// so VertStretchLeft gives (0, 0) and (0, 1).
std::optional<Box> BoxOf(AnchorPresets p) {
  int i = static_cast<int>(p);
  if (i <= 8) return Box{PointOf(i), PointOf(i)};
  switch (p) {
    case AnchorPresets::VertStretchLeft:
      return Box{RTE::vBottomLeft, RTE::vTopLeft};
    case AnchorPresets::VertStretchRight:
      return Box{RTE::vBottomRight, RTE::vTopRight};
    case AnchorPresets::VertStretchCenter:
      return Box{RTE::vBottomCenter, RTE::vTopCenter};
    case AnchorPresets::HorStretchTop:
      return Box{RTE::vTopLeft, RTE::vTopRight};
    case AnchorPresets::HorStretchMiddle:
      return Box{RTE::vMidLeft, RTE::vMidRight};
    case AnchorPresets::HorStretchBottom:
      return Box{RTE::vBottomLeft, RTE::vBottomRight};
    case AnchorPresets::StretchAll:
      return Box{RTE::vBottomLeft, RTE::vTopRight};
    // BottomStretch ends up here, as the only named preset without a box.
    default:
      return std::nullopt;
  }
}

}  // namespace

bool RTE::Equal(Vector2 a, Vector2 b) {
  Vector2 d = a - b;
  // Comparing squares avoids a square root; the limit equals a distance of 0.00001, enough to
  // absorb small float errors.
  return d.x * d.x + d.y * d.y < 1e-10f;
}

void RTE::SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int offsetX, int offsetY) {
  rect->set_anchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
  // For a preset without a box only the position changes and the anchors stay as they were.
  if (auto box = BoxOf(preset)) {
    rect->set_anchorMin(box->first);
    rect->set_anchorMax(box->second);
  }
}

void RTE::SetPivot(engine::RectTransform* rect, PivotPresets preset) {
  rect->set_pivot(PointOf(static_cast<int>(preset)));
}

AnchorPresets RTE::GetAnchorPresets(const engine::RectTransform* rect) {
  // BottomStretch is left out, so BoxOf returns a value for each entry and the loop can read it
  // without a test.
  static constexpr AnchorPresets kOrder[] = {
      AnchorPresets::TopLeft,         AnchorPresets::TopCenter,         AnchorPresets::TopRight,
      AnchorPresets::MiddleLeft,      AnchorPresets::MiddleCenter,      AnchorPresets::MiddleRight,
      AnchorPresets::BottomLeft,      AnchorPresets::BottomCenter,      AnchorPresets::BottomRight,
      AnchorPresets::HorStretchTop,   AnchorPresets::HorStretchMiddle,  AnchorPresets::HorStretchBottom,
      AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter, AnchorPresets::VertStretchRight,
      AnchorPresets::StretchAll};
  for (AnchorPresets p : kOrder) {
    auto box = BoxOf(p);
    if (Equal(rect->anchorMin(), box->first) && Equal(rect->anchorMax(), box->second)) return p;
  }
  // A custom anchor box also gives this answer, so the result alone does not prove that the
  // rectangle is centred.
  return AnchorPresets::MiddleCenter;
}

PivotPresets RTE::GetPivotPresets(const engine::RectTransform* rect) {
  for (int i = 0; i <= 8; ++i)
    if (Equal(rect->pivot(), PointOf(i))) return static_cast<PivotPresets>(i);
  return PivotPresets::MiddleCenter;
}
