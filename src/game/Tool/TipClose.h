#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class CanvasGroup;
}

// A popup that fades in and closes when the primary pointer is released after a press outside it
// (or anywhere, with CanSelfClose).
class TipClose : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::GameObject* targetUI = nullptr;  // not read
  bool isTap = false;
  bool CanSelfClose = false;
  std::function<void()> CloseAction;
  engine::Tween tweener;

  engine::CanvasGroup* canvasGroup();
  void OpenAnim();
  void CloseAnim();
  void Hide();
  void SetCloseAction(std::function<void()> action) { CloseAction = std::move(action); }
  void OnPointerDown(engine::PointerEventData& e) override { isTap = true; }

 protected:
  void Update() override;

 private:
  void Set(float alpha, bool open);
  engine::CanvasGroup* group_ = nullptr;
};
