#include "Tool/DevActions.h"

#include "engine/device/log.h"

// The play view (and its F4ToWin shortcut) is built with the play; until it is in the build the
// request is only logged.
void DevActions::WinCurrentSong() { engine::Log::Warning("developer overlay: no play view to win"); }
