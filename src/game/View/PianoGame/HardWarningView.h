#pragma once
#include <vector>

#include "Main/UIView.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Graphic;
class RectTransform;
}  // namespace engine

// The warning shown before a level of the hardest difficulty grade: a red banner that swells, pulses
// its texts and slides out after two seconds, then hides and destroys itself.
class HardWarningView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/PianoGame/HardWarningView";

  std::vector<engine::Ref<engine::Graphic>> masks;  // the text masks
  engine::Ref<engine::RectTransform> redBg;         // "redBg"
  engine::Ref<engine::RectTransform> warningBg;     // "redBg/WarningBg"
  engine::Ref<engine::RectTransform> texts;         // "redBg/texts"
  engine::Ref<engine::Animator> animator;
  engine::Sequence sq;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
};
