#pragma once

// The art of the prepare overlay, the settlement, the revive offer, the pause menu and the first-play
// panel, drawn in code on first request: the settlement's stamps ("Settlement/AllPerfect",
// "Settlement/AllCombo", "Settlement/NewBest", "Settlement/Fail", "Settlement/HpExhausted",
// "Settlement/EnergyExhausted"), the revive tiles ("InGame/按钮", "InGame/按钮2"), the booster frames
// ("GamePrepare/道具底", "GamePrepare/道具底_蓝") and the overlays' icons and panels ("Overlay/...").
namespace OverlayArt {

// Registers the sprites on the current engine's sprite registry (once; entries already there stay).
void Register();

}  // namespace OverlayArt
