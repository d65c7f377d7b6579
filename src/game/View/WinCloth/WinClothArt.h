#pragma once

// The win popup's placeholder art, drawn in code on first request ("WinCloth/..."): the stage's
// curtains and spotlights, the room picture and slider, the step marks and the guide arrow.
namespace WinClothArt {

void Register();

}  // namespace WinClothArt
