/*
 * Loads skeleton data through a cache kept on the current engine, so an engine must exist before
 * either call. Registered data is found before any resource is read.
 */
#include "engine/skeleton/skeleton_assets.h"

#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace engine {

std::shared_ptr<const SkeletonData> SkeletonAssets::Load(const std::string& path) {
  auto& self = Engine::Current()->Service<SkeletonAssets>();
  if (auto it = self.cache.find(path); it != self.cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  // Failures are not cached, so a later call tries the resource again.
  if (!text) {
    Log::Error("skeleton data not found: " + path);
    return nullptr;
  }
  std::string error;
  auto data = SkeletonData::FromJson(*text, &error);
  if (!data) {
    Log::Error(path + ": " + error);
    return nullptr;
  }
  // Filled in before caching, while the data is still mutable here.
  if (data->name.empty()) data->name = path;
  self.cache[path] = data;
  return data;
}

void SkeletonAssets::Register(const std::string& path, std::shared_ptr<const SkeletonData> data) {
  Engine::Current()->Service<SkeletonAssets>().cache[path] = std::move(data);
}

}  // namespace engine
