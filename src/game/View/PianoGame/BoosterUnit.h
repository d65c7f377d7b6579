#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class TipClose;

// One booster slot of the prepare overlay in the hard mode: the booster's icon, its stock, the
// choice mark and a tip; a press chooses or unchooses the booster (or opens its purchase), and at
// the start of the song a chosen slot flies into the energy bar's item group.
class BoosterUnit : public engine::Component {
 public:
  int BoosterId = 101;                       // template
  engine::Ref<engine::Text> amountShow;      // the stock
  engine::Ref<engine::Image> icon;           // "itemIcon"
  engine::Ref<engine::GameObject> selected;  // "aboveItem": the highlight
  engine::Ref<engine::Image> Tick;           // "Tick"
  engine::Ref<TipClose> tip;                 // on "hp_recover"
  engine::Ref<engine::CanvasGroup> group;
  engine::Vector2 restPos;
  engine::Sequence anim;

  void OnShow();
  void CheckSelect();
  void Select(bool showTip);
  void OnRefresh();
  void StartGame();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  bool setUp_ = false;
  void SetUp();
  void ShowMark(bool chosen);
};
