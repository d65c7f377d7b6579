#pragma once
#include "Main/SoundEffectName.h"
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

class UIButton;

// Plays a sound effect when the control on its object is pressed (while that control is
// interactable; with no control, always).
class SoundAutoTool : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  SoundEffectName PlaySoundName = SoundEffectName::点击音效;
  UIButton* uiButton = nullptr;

  void Play();
  // The control takes input: the game button's interactable flag, or true without one.
  bool GetIsVisible() const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override {}

 protected:
  void Awake() override;
};
