/*
 * Switches the touch effect through the app's root object, doing nothing when the app or its
 * ClickEffect is absent.
 */
#include "View/PianoGame/OverlayNeighbours.h"

#include "Base/AppManager.h"
#include "Tool/ClickEffect.h"
#include "engine/core/game_object.h"

namespace OverlayNeighbours {

void SetClickEffect(bool on) {
  AppManager* app = AppManager::inst;
  if (ClickEffect* effect = app ? app->gameObject()->GetComponent<ClickEffect>() : nullptr) effect->SetEnable(on);
}

}  // namespace OverlayNeighbours
