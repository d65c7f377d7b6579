#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRegistry;

// Flat placeholder sprites drawn in code (no art ships with the game): anti-aliased rounded
// rectangles (nine-sliced at their corner radius), circles and rings, vertical gradients and icons
// made of a few characters of text.
namespace PlaceholderArt {

std::shared_ptr<Sprite> RoundedRect(int width, int height, int radius, Color fill, Color outline = Color::clear(),
                                    int outlineWidth = 0);
std::shared_ptr<Sprite> Circle(int diameter, Color fill, Color outline = Color::clear(), int outlineWidth = 0);
std::shared_ptr<Sprite> Ring(int diameter, int thickness, Color color);
std::shared_ptr<Sprite> Gradient(int width, int height, Color top, Color bottom, int radius = 0);
// `label` drawn centred in `fg` on a circle of `bg` (a clear `bg` leaves only the text).
std::shared_ptr<Sprite> TextIcon(const std::string& label, int size, Color fg, Color bg);

// The shared set under "Atlas/Common/...": buttons in five colours, panels, frames, circles, white.
void RegisterDefaults(SpriteRegistry& registry);

}  // namespace PlaceholderArt
}  // namespace engine
