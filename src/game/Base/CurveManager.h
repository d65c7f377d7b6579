#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/animation_curve.h"

using CurvePtr = std::shared_ptr<const engine::AnimationCurve>;

struct MyCurve {
  std::string name;
  CurvePtr curve;
};

// The named easing curves of the built-in resource "CurveManager", loaded once at launch.
class CurveManager {
 public:
  static CurveManager* inst;  // set by Init; lives as long as the engine

  CurvePtr clickDown;
  CurvePtr clickUp;
  std::vector<MyCurve> CurveList;

  // Loads the asset into inst. A missing or unreadable asset is logged and leaves no curves.
  static void Init();
  // "clickDown", "clickUp", else the first CurveList entry of that name; null when none.
  static CurvePtr GetCurve(const std::string& name);

  // The asset's text: {"clickDown": CURVE, "clickUp": CURVE, "CurveList": [{"name", "curve"}]} with
  // CURVE = [[time, value, inTangent, outTangent], ...].
  static bool Parse(const std::string& text, CurveManager& out, std::string* error);
};
