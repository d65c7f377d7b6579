#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/device/date_time.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The revive offer laid over the tile that cost the last life: within a 4-second count-down the
// player continues the song by a rewarded advert (upper half) or 20 diamonds (lower half); on level
// 102 before it is cleared the revive is free and waits for a tap. Otherwise the song is lost.
class MissPanel : public engine::Component, public engine::IPointerDownHandler {
 public:
  static constexpr const char* kPath = "Prefab/PianoGame/MissPanel";
  static constexpr int kDiamondPrice = 20;
  static constexpr float kCountDownSeconds = 4.f;
  static constexpr double kAdRepeatSeconds = 3.0;
  // The panel that was shown last.
  static MissPanel* Instance;

  bool OpenShop = false;
  engine::DateTime _adTime = engine::DateTime::MinValue();
  engine::Ref<engine::GameObject> ad;
  engine::Ref<engine::Image> adImage;
  engine::Ref<engine::GameObject> diamond;
  engine::Ref<engine::Image> up;
  engine::Ref<engine::RectTransform> upRt;
  engine::Ref<engine::Image> down;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::RectTransform> rt, countDownRt;
  engine::Ref<engine::Image> countDown;  // the ring's fill
  engine::Ref<engine::GameObject> freeText;
  engine::Vector2 result;

  // Lays the options out again and restarts the count-down.
  void Refresh();
  // Places the panel over the missed tile (when given) and starts the count-down.
  void CountDown(engine::RectTransform* tile);
  void OnPointerDown(engine::PointerEventData& e) override;
  // A press without a touch (keyboard play): at the last press point.
  void OnPointerDown();

  // The revive is free: level 102 while it has not been cleared.
  static bool IsFreeCase();
  // The advert-only layout: a diamond payment failed and diamonds are still short.
  bool AdvertOnly() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp();
  void StartCountDown();
  void PauseCountDown();
  void ResumeCountDown();
  void TimeOut();
  void Press();
  void DiamondPayment();
  void Advert();
  void Lose();
  engine::Tween& MissAnim();
  engine::Tween ownAnim_;  // used when there is no play view
  bool setUp_ = false;
  bool pressing_ = false;  // a press is being handled; further presses wait
  bool free_ = false;
  engine::Tween pressFade_;
};
