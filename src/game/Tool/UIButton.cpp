/*
 * Turns pointer events into button messages. OnPointerDown records the position and marks the
 * press; OnPointerExit reports leaving only while that mark is set; OnPointerUp clears it, runs
 * the release message and then decides between a click and the exit message. Each kind of message
 * has one slot, so a later Add call replaces the earlier action. A pending guide message runs
 * ahead of the click message and is used up by running.
 */
#include "Tool/UIButton.h"

#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Tool/UIScale.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

void UIButton::Awake() {
  interactable = true;
  img = GetComponent<engine::Image>();
  if (!UiScale) UiScale = GetComponent<UIScale>();
}

engine::RectTransform* UIButton::rectTransform() {
  if (!m_rect) m_rect = Component::rectTransform();
  return m_rect;
}

void UIButton::AddClick(std::function<void()> action) {
  buttonMsg = std::make_shared<ButtonMessage>(std::move(action));
}
void UIButton::AddClick(std::function<void(int)> action, int arg) {
  buttonMsg = std::make_shared<ButtonMessageOf<int>>(std::move(action), arg);
}
void UIButton::AddClick(std::function<void(std::string)> action, std::string arg) {
  buttonMsg = std::make_shared<ButtonMessageOf<std::string>>(std::move(action), std::move(arg));
}
void UIButton::AddBtnDown(std::function<void()> action) {
  buttonDownMsg = std::make_shared<ButtonMessage>(std::move(action));
}
void UIButton::AddBtnUp(std::function<void()> action) {
  buttonUpMsg = std::make_shared<ButtonMessage>(std::move(action));
}
void UIButton::AddBtnExit(std::function<void()> action) {
  buttonExitMsg = std::make_shared<ButtonMessage>(std::move(action));
}
void UIButton::AddClickGuide(std::function<void()> action) {
  guideMsg = std::make_shared<ButtonMessage>(std::move(action));
}

void UIButton::RunGuide() {
  // Emptied before running, so the guide action can install the next step without it being wiped
  // here.
  ButtonMsgPtr g = std::move(guideMsg);
  guideMsg.reset();
  Run(g);
}

void UIButton::PressAnimation(float scale, engine::Color tint, bool imgDark) {
  if (sq.IsActive()) sq.Kill(true);
  sq = engine::NewSequence();
  sq.Append(engine::TweenScale(transform(), scale, 0.1f));
  if (imgDark && img) sq.Join(engine::TweenColor(img, tint, 0.1f));
  sq.SetTarget(gameObject());
}

void UIButton::AddBothBtnDownAndUp(bool imgDark) {
  // Takes over the press and release slots, replacing actions added earlier.
  AddBtnDown([this, imgDark] { PressAnimation(0.95f, engine::Color{0.5f, 0.5f, 0.5f, 1}, imgDark); });
  AddBtnUp([this, imgDark] { PressAnimation(1.f, engine::Color{1, 1, 1, 1}, imgDark); });
}

void UIButton::OnPointerDown(engine::PointerEventData& e) {
  if (engine::Input::touchCount() > 1) return;  // multi-touch presses are ignored
  EventManager::Dispatch("button_click", std::make_shared<StringArg>(gameObject()->name()));
  down = true;
  ClickPos = e.position;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundName, 1);
  Run(buttonDownMsg);
}

void UIButton::OnPointerExit(engine::PointerEventData&) {
  if (!down) return;
  down = false;
  Run(buttonExitMsg);
}

void UIButton::OnPointerUp(engine::PointerEventData& e) {
  down = false;
  Run(buttonUpMsg);
  // The limit itself counts as leaving: a press at (100, 100) released at (130, 140) is exactly 50
  // away and does not click.
  if (engine::Vector2::Distance(e.position, ClickPos) >= kClickSlop) {
    Run(buttonExitMsg);
    return;
  }
  if (e.dragging) {
    // A drag that ends in place clicks only for a pending tutorial step.
    if (guideMsg) {
      RunGuide();
      Run(buttonMsg);
    }
    return;
  }
  // With two touches only a pending guide step clicks, and the exit message follows in both cases.
  if (engine::Input::touchCount() == 2) {
    if (guideMsg) {
      RunGuide();
      Run(buttonMsg);
    }
    Run(buttonExitMsg);
    return;
  }
  if (interactable) {
    if (!buttonMsg) engine::Log::Error("UI Button not had button Action");
    RunGuide();
    Run(buttonMsg);
    return;
  }
  // A button that is not interactable still lets a guide step through, but its own click message
  // does not run.
  RunGuide();
  Run(buttonExitMsg);
}
