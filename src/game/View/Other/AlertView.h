#pragma once
#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The toast: the text rises from y -200 to -100 over `time`, fading in and out, and the view hides
// itself. A new message while one shows restarts it.
class AlertView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Other/AlertView";

  engine::RectTransform* rt = nullptr;
  engine::Text* text = nullptr;
  engine::Sequence sq;
  float time = 1;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
};
