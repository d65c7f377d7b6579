#pragma once

// The calls the prepare overlay and the settlement make into the framework's root object.
namespace OverlayNeighbours {

// AppManager's ClickEffect.SetEnable: the touch particle on or off.
void SetClickEffect(bool on);

}  // namespace OverlayNeighbours
