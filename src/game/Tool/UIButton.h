#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Main/SoundEffectName.h"
#include "Tool/IButtonMsg.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class UIScale;

// The game's button. A single-touch press dispatches "button_click" with the object's name, plays the
// button's sound and runs the press message; a release within 50 pixels of the press clicks (see
// OnPointerUp for drags, two fingers and a button that is not interactable).
class UIButton : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler {
 public:
  ButtonMsgPtr buttonMsg, buttonDownMsg, buttonUpMsg, buttonExitMsg, guideMsg;
  engine::Vector2 ClickPos;
  bool interactable = true;
  SoundEffectName SoundName = SoundEffectName::点击音效;
  UIScale* UiScale = nullptr;
  engine::Sequence sq;
  engine::Image* img = nullptr;
  bool down = false;

  static constexpr float kClickSlop = 50.f;

  void AddClick(std::function<void()> action);
  void AddClick(std::function<void(int)> action, int arg);
  void AddClick(std::function<void(std::string)> action, std::string arg);
  template <class T>
  void AddClick(std::function<void(T)> action, T arg) {
    buttonMsg = std::make_shared<ButtonMessageOf<T>>(std::move(action), std::move(arg));
  }
  void AddBtnDown(std::function<void()> action);
  void AddBtnUp(std::function<void()> action);
  void AddBtnExit(std::function<void()> action);
  void RemoveBtnDown() { buttonDownMsg.reset(); }
  void RemoveBtnUp() { buttonUpMsg.reset(); }
  void RemoveBtnExit() { buttonExitMsg.reset(); }
  void AddClickGuide(std::function<void()> action);
  void RemoveGuideMsg() { guideMsg.reset(); }
  ButtonMsgPtr GetGuideMsg() const { return guideMsg; }
  // The standard press animation as the press and release messages: scale 0.95 (and a darker image
  // when `imgDark`) in 0.1 s, back on release.
  void AddBothBtnDownAndUp(bool imgDark);

  engine::RectTransform* rectTransform();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  // By value: an action may replace the button's own message while it runs.
  static void Run(ButtonMsgPtr m) {
    if (m) m->Invoke();
  }
  // Runs the tutorial message once (it is cleared before it runs).
  void RunGuide();
  void PressAnimation(float scale, engine::Color tint, bool imgDark);
  engine::RectTransform* m_rect = nullptr;
};
