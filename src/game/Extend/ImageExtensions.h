#pragma once
#include <string>

namespace engine {
class Image;
}  // namespace engine

// Loads a sprite into a UI image by path: a path with "[" from the addressable store, any other
// ("atlas/sprite") from the built-in atlases.
class ImageExtensions {
 public:
  static void LoadSprite(engine::Image* image, const std::string& path);
  // Sets the sprite when it arrives (if the image still exists then).
  static void LoadSpriteAsync(engine::Image* image, const std::string& path);
};
