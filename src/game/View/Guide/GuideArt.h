#pragma once

// The tutorial's placeholder art, drawn in code on first request: the guide overlay's circle, arrow,
// head and text frame ("Guide/..."), the dialogue panel's parts and the player's ten portraits
// ("Player/01待机" … "Player/10惊讶").
namespace GuideArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace GuideArt
