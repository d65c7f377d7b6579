#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Main/UIView.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ShapeImage;
class TypewriterEffect;

// The dialogue box of a tutorial step: the chapter's character ("Animal") or the player speaks the
// lines of the argument "speaker;animation;key;key…", each typed out; a tap shows the whole line,
// the next tap the next line, and after the last line the finish action runs.
class DialogueView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Guide/DialogueView";
  static DialogueView* inst;

  std::vector<std::string> wordArray;
  TypewriterEffect* writerEffect = nullptr;
  int wordIndex = 2;
  std::function<void()> finishAction;
  // Run when the view is closed by someone else while its finish action still waits.
  std::function<void()> closedAction;
  ShapeImage* img_arrow = nullptr;
  engine::Text* txt_name = nullptr;
  engine::RectTransform* nameBG = nullptr;
  engine::Image* blue = nullptr;
  engine::Image* img_role = nullptr;
  engine::Image* img_tip = nullptr;
  float name_size = 160;
  float name_x = -297.6f;
  engine::Tween tip_tweener;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
  void OnClickBack() override;
  void ShowNextWord();
  void PlayerAnim(const std::string& animName);
  // Measures a chosen player name and places the tag one frame later; false without a chosen name.
  bool CalculatePlayerNameSizeAndPosX();
  void SetFinishAction(std::function<void()> action) { finishAction = std::move(action); }
  // The plate width and tag position for a chosen name `width` units wide.
  static std::pair<float, float> NamePlate(float width);

 protected:
  void OnDestroy() override;

 private:
  void BobTip();
  void PlaceNameTag(engine::Color plate);
};
