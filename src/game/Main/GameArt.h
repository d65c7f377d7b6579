#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// The game's placeholder atlases, drawn in code on first request: item icons ("Item/", "Skin/",
// "Booster/"), avatars ("Avatars/"), country flags ("NationalFlag/") and the art of the shared views
// ("ViewArt/"). They live in the engine's sprite registry under "Atlas/<atlas>/<sprite>".
namespace GameArt {

// Registers the atlases on the current engine's sprite registry (once; entries already there stay).
void Register();
// An atlas sprite by "atlas/sprite" (further pieces ignored); null when absent or blank.
std::shared_ptr<engine::Sprite> AtlasSprite(const std::string& path);
// Every sprite name of an atlas, sorted.
std::vector<std::string> AtlasSpriteNames(const std::string& atlas);

}  // namespace GameArt
