/*
 * Wins the running song through the play view, or logs a warning without one.
 */
#include "Tool/DevActions.h"

#include "View/PianoGame/PianoGameView.h"
#include "engine/device/log.h"

void DevActions::WinCurrentSong() {
  if (PianoGameView::Instance)
    PianoGameView::Instance->F4ToWin();
  else
    engine::Log::Warning("developer overlay: no play view to win");
}
