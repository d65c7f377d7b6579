#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
}

// Small pieces shared by the templates of the prepare overlay, the settlement, the revive offer, the
// pause menu and the first-play panel (on top of the views' ViewKit).
namespace OverlayTemplateKit {

// The overlays' palette.
namespace Ink {
inline constexpr engine::Color Night = engine::Color::Hex(0x1B1D3A);
inline constexpr engine::Color Gold = engine::Color::Hex(0xFFD166);
inline constexpr engine::Color Soft = {1, 1, 1, 0.75f};
inline constexpr engine::Color Brown = engine::Color::Hex(0x5B4330);
inline constexpr engine::Color Muted = engine::Color::Hex(0x9A8670);
}  // namespace Ink

// A burst of sparkles that plays when asked (not on awake), once.
engine::ParticleSystem* Sparkles(engine::Transform* parent, const std::string& name, engine::Color color,
                                 float radius = 30, int count = 18);
// A stretched image of a sprite (or a flat colour) that takes no touches.
engine::GameObject* Backdrop(engine::Transform* parent, const std::string& name, const std::string& sprite,
                             engine::Color tint);
// No image under `go` takes touches.
void NoRaycasts(engine::GameObject* go);

}  // namespace OverlayTemplateKit
