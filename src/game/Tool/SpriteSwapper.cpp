/*
 * Holds an enabled and a disabled sprite and puts one of them on an image. Sprites come in
 * ready-made through InitSprites or by key through ReadSprites; neither touches the image, so
 * SwapSprite must follow for a new pair to show.
 */
#include "Tool/SpriteSwapper.h"

#include "Base/AssetManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace {

std::shared_ptr<engine::Sprite> Load(const std::string& key) {
  return key.find('[') != std::string::npos ? AssetManager::LoadSprite(key)
                                            : AssetManager::LoadSpriteResourcesByAtlas(key);
}

}  // namespace

void SpriteSwapper::Awake() {
  if (!targetImage) targetImage = gameObject()->GetComponent<engine::Image>();
}

void SpriteSwapper::InitSprites(std::shared_ptr<engine::Sprite> enableSprite,
                                std::shared_ptr<engine::Sprite> disableSprite) {
  EnableSprite = std::move(enableSprite);
  DisableSprite = std::move(disableSprite);
}

void SpriteSwapper::ReadSprites(const std::string& enableKey, const std::string& disableKey) {
  InitSprites(Load(enableKey), Load(disableKey));
}

void SpriteSwapper::SwapSprite(bool state) {
  if (targetImage) targetImage->set_sprite(state ? EnableSprite : DisableSprite);
}
