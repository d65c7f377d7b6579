#pragma once
#include <string>

#include "Main/UIView.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine
class UIButton;

// The two-page panel before the very first song: tapping tiles, then pressing and holding them. One
// button turns the page and then closes (and destroys) the panel.
class NewPlayerLeadingPanel : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/NewPlayerLeadingPanel";
  // The character's slot whose attachment is cleared at set-up.
  static constexpr const char* kClearedSlot = "hat";

  engine::Ref<UIButton> btn;            // "Button"
  engine::Ref<engine::GameObject> Tap;  // the first page; "Press" lies beneath it
  engine::Ref<engine::Text> t1, t2;     // "Tap/Description1/p1", "Press/Description2/p1"
  engine::Ref<engine::SkeletonGraphic> skeleton;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  // The page button.
  void OnClickButton();

  // A word with every "【" turned into the highlight colour's opening tag and every "】" into its
  // closing tag.
  static std::string Highlight(const std::string& word);
};

// A finger marker of the first-play family: its first child is its circle. Nothing opens it.
class NewPlayerFinger : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/NewPlayerFinger";
  engine::Ref<engine::RectTransform> circleRt;
  void OnInit() override;
};
