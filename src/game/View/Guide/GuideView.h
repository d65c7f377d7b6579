#pragma once
#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class UIButton;

// The guide overlay of a forced click: a circle on the one control to tap, an arrow pointing at it
// and the guide's head with a line of text. Opened with a StringArrayArg {root path, button path,
// placement code, text key}; the darkening itself is the shared back layer the step raises.
class GuideView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Guide/GuideView";
  static GuideView* Inst;

  UIButton* btn_force_click_ui = nullptr;  // full-screen button of a "--" forced click
  engine::Transform* t_riggui_circle = nullptr;
  engine::Image* img_head = nullptr;
  engine::Text* txt_guideText = nullptr;
  engine::Transform* t_arrowParent = nullptr;
  engine::GameObject* texts_parent = nullptr;  // "TextParent"
  float TopY = 260, MidY = -100, MidBottomY = -200, BottomY = -224;
  engine::Tween circlePulse;

  UIButton* Btn_force_click_ui() const { return btn_force_click_ui; }

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  // Turns the arrow's up direction to the target and moves it to stop short of it.
  void ArrowLookTarget(engine::Transform* target);
  // Shows or hides the circle and the arrow (hidden while the next forced click waits for its root).
  void ShowPointer(bool on);

 protected:
  void OnDestroy() override;

 private:
  static constexpr int kPlaceTries = 120;  // frames a target not built yet is looked for
  // Places the circle and the arrow on the target; false when it is not there.
  bool PlaceOnTarget(const std::string& targetPath);
  void PlaceLater(const std::string& target, int shown, int tries);
  int shown_ = 0;
};
