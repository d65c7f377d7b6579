/*
 * Turns a pointer press into a one-shot sound, asking the button found in Awake at each press
 * whether it is interactable.
 */
#include "View/Music/SoundAutoTool.h"

#include "Main/AudioManager.h"
#include "Tool/UIButton.h"
#include "engine/core/game_object.h"

void SoundAutoTool::Awake() { uiButton = gameObject()->GetComponent<UIButton>(); }

bool SoundAutoTool::GetIsVisible() const { return !uiButton || uiButton->interactable; }

void SoundAutoTool::Play() {
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(PlaySoundName, 1);
}

void SoundAutoTool::OnPointerDown(engine::PointerEventData&) {
  if (GetIsVisible()) Play();
}
