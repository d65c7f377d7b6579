/*
 * Puts sprites loaded through AssetManager into UI images, either at once or from a callback.
 */
#include "Extend/ImageExtensions.h"

#include "Base/AssetManager.h"
#include "engine/ui/image.h"

void ImageExtensions::LoadSprite(engine::Image* image, const std::string& path) {
  // A null image returns before anything is loaded.
  if (!image) return;
  image->set_sprite(path.find('[') != std::string::npos ? AssetManager::LoadSprite(path)
                                                        : AssetManager::LoadSpriteResourcesByAtlas(path));
}

void ImageExtensions::LoadSpriteAsync(engine::Image* image, const std::string& path) {
  // The image may be destroyed while the load runs, so the callback tests this reference first.
  engine::Ref<engine::Image> ref(image);
  AssetManager::LoadSpriteAsync(
      path,
      [ref](std::shared_ptr<engine::Sprite> sprite) {
        if (ref) ref->set_sprite(std::move(sprite));
      },
      nullptr);
}
