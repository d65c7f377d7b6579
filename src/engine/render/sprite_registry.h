#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// Sprites by path ("Atlas/Common/btn_green"), per engine. Entries are either sprites or factories that
// draw the sprite on its first request (placeholder art costs nothing until a view asks for it).
class SpriteRegistry {
 public:
  SpriteRegistry();
  static SpriteRegistry& Current();

  void Register(const std::string& path, std::shared_ptr<Sprite> sprite);
  void RegisterFactory(const std::string& path, std::function<std::shared_ptr<Sprite>()> factory);
  // Null when the path is unknown.
  std::shared_ptr<Sprite> Find(const std::string& path);
  bool Has(const std::string& path) const;
  std::vector<std::string> Paths() const;

 private:
  struct Entry {
    std::shared_ptr<Sprite> sprite;
    std::function<std::shared_ptr<Sprite>()> factory;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
