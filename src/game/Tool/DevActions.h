#pragma once

// The developer overlay's reach into the play.
namespace DevActions {

// Ends the running song as a win through the play view's development shortcut.
void WinCurrentSong();

}  // namespace DevActions
