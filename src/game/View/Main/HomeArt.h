#pragma once

// The placeholder art of the home screen, drawn in code on first request: the navigation bar (its
// tabs, strip, disc and icons), the home overlay's buttons and counters, the task list (panel, bar,
// handle, the task-type icons), the shortfall and purchase popups, the choice views (variant frames,
// marks, mode buttons) and the chapter pictures the task list and choice show: clothing variants
// "Cloth<chapter>/<icon><variant>", item bubbles "Bubble/<icon>" and the next chapters' heads.
namespace HomeArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace HomeArt
