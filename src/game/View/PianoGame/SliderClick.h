#pragma once
#include <string>
#include <vector>

#include "Event/IArg.h"
#include "View/PianoGame/LabelGradient.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
class RectTransform;
class GameObject;
}  // namespace engine

// One falling tile: a tap ("unSelected") or a hold ("longUnSelected"). It watches its own height
// every frame, judges the touch that lands on it, fills and scores a hold while held, detects its
// own miss and stops the tutorial song for teaching.
class SliderClick : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr const char* kTap = "unSelected";
  static constexpr const char* kHold = "longUnSelected";

  std::string type;
  engine::Ref<engine::RectTransform> img;            // template: the hold's fill bar
  engine::Ref<engine::RectTransform> effect;         // template: the press glow
  engine::Ref<engine::Image> clickedObj;             // template: pressed look (hold) / idle look (tap)
  engine::Ref<engine::GameObject> finishclickedObj;  // template: a hold held to its end
  engine::Ref<engine::RectTransform> decoMove;       // template: rides on the top of a hold's fill
  float alphaValueAfterClicked = 0.4f;
  float timepassed = 0;
  float longtimeuse = 0;
  float height = 0;
  bool EffectMove = false;  // template
  float addlength = 0;
  float rectHeight = 0;
  engine::Ref<engine::Image> selfImage;         // template: the face
  engine::Ref<engine::Image> missImage;         // template: the miss overlay
  engine::Ref<engine::Image> lightdeco;         // template
  engine::Ref<engine::CanvasGroup> lightdeco2;  // template
  int point = 0;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::RectTransform> parentRT;
  bool init = false;
  bool specialTile = false;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::CanvasGroup> selfCanvasGroup;  // template: a hold's opacity
  float startTime = -1;
  engine::Ref<class TriggerClick> triggerClick;  // template
  float InitImageHeight = -1;                    // template
  bool ifmiss = false;
  engine::Ref<engine::GameObject> booster104;
  bool clicked = false;
  bool press = false;
  bool isVisible = false;
  bool is_miss_prefab = false;
  bool highlighteffect = false;
  std::vector<engine::Ref<engine::Image>> clickImgs;  // template
  ColorGradient specialGradient{
      {0.937f, 0.851f, 1, 1}, {0.937f, 0.851f, 1, 1}, {0.757f, 0.992f, 1, 1}, {0.757f, 0.992f, 1, 1}};
  float calculatePos = 0;
  int index = -1;
  // Skin 2003: the pressed look of a hold turns while held.
  bool rotatePressedLook = false;  // template

  bool IsHold() const { return type == kHold; }

  // A pooled tile's one-time set-up (its refresh listener, parts and tween slots); InitSlider runs it
  // on first use, the pool's warm-up before the song.
  void InitOnce();
  void InitSlider(const std::string& typeName, float time);
  void SetVisible();
  void SetSize(float sizex, float sizey);
  // `pointer` is null for a keyboard press.
  void HandleSliderClick(const engine::PointerEventData* pointer);
  void HandlePointerUp();
  void PointerDown();
  // One 0.1 s step of a held hold's scoring: ends the hold while the play is stopped, else 1 point.
  // Update steps it every full 0.1 s held (a routine per press would allocate on every press).
  void AddLongPoint();
  void EndLong();
  void SliderMiss();
  void NewPlayerTeaching();
  void Recycle(ArgPtr arg);
  void SetLongTime(float time) { longtimeuse = time; }

  // The judgement of a touch at distance `d` (and touch offset `c` for a hold head) with bonus `b`,
  // as result text and points; `boosterUsed` tells a perfect granted by booster 102.
  struct Judgement {
    const char* result;
    int points;
    bool boosterUsed;
  };
  static Judgement JudgeTap(float d, float sliderHeight, int bonus, bool boosterPerfect);
  static Judgement JudgeHoldHead(float d, float c, float sliderWidth, float sliderHeight, int bonus,
                                 bool boosterPerfect);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::RectTransform> starDeco;
  engine::Tween labelTween_, missTween_, fadeTween_;
  std::vector<engine::Tween> clickTweens_;
  float holdTick_ = 0;
  void StepHoldScore(class PianoGameView* view);
  bool TryBoosterPerfect();
  void Flash();
  void FlashEnded();
  void RemoveFromLane();
  void SetLabel(int value, float alpha, float fadeTo);
  char labelBuf_[16] = {};
};

// The touch area of a hold: forwards its touches to the tile among its parents.
class TriggerClick : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<SliderClick> _selfSliderClick;
  engine::Ref<engine::RectTransform> selfRT;

  void SetSelfTriggerHeight(float rectHeight);
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
};
