/*
 * Keeps one entry per path, either a finished sprite or a factory; the first lookup runs the
 * factory and stores its result, and registering a path again replaces what was there.
 */
#include "engine/render/sprite_registry.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/render/placeholder_art.h"

namespace engine {

SpriteRegistry::SpriteRegistry() { PlaceholderArt::RegisterDefaults(*this); }

SpriteRegistry& SpriteRegistry::Current() { return Engine::Current()->Service<SpriteRegistry>(); }

void SpriteRegistry::Register(const std::string& path, std::shared_ptr<Sprite> sprite) {
  // An unnamed sprite takes the last path part: "Atlas/Common/btn_green" gives "btn_green".
  // Without a slash, npos + 1 wraps to 0 and the whole path is used.
  if (sprite && sprite->name.empty()) sprite->name = path.substr(path.find_last_of('/') + 1);
  entries_[path] = Entry{std::move(sprite), nullptr};
}

void SpriteRegistry::RegisterFactory(const std::string& path, std::function<std::shared_ptr<Sprite>()> factory) {
  entries_[path] = Entry{nullptr, std::move(factory)};
}

std::shared_ptr<Sprite> SpriteRegistry::Find(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.sprite && e.factory) {
    auto factory = std::move(e.factory);
    // Cleared before the call, so a factory that looks up its own path gets null instead of
    // recursing. A null result is kept too: the factory does not run again.
    e.factory = nullptr;
    auto s = factory();
    if (s && s->name.empty()) s->name = path.substr(path.find_last_of('/') + 1);
    entries_[path].sprite = s;  // the factory may have registered more entries
    return s;
  }
  return e.sprite;
}

bool SpriteRegistry::Has(const std::string& path) const { return entries_.count(path) != 0; }

std::vector<std::string> SpriteRegistry::Paths() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (auto& [k, v] : entries_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
