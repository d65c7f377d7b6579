#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Two sprites for one image, switched by a state.
class SpriteSwapper : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> EnableSprite, DisableSprite;
  engine::Image* targetImage = nullptr;

  void InitSprites(std::shared_ptr<engine::Sprite> enableSprite, std::shared_ptr<engine::Sprite> disableSprite);
  // A key with "[" from the addressable store, any other from the built-in atlases.
  void ReadSprites(const std::string& enableKey, const std::string& disableKey);
  void SwapSprite(bool state);

 protected:
  void Awake() override;
};
