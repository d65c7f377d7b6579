#pragma once

// The placeholder art of the album and song lists, drawn in code on first request: the screen's
// background, song and album cards, record discs (also "MusicList/专辑<n>" per album), arrows, the
// preview and playing marks, spectrum bars, light sweeps, the three chests with their red dot and
// progress bar, and the settlement's star images where the play has not registered them.
namespace MusicArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace MusicArt
