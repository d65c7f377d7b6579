#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

// Skeleton data by resource path, read once per engine (a service) through the built-in resources.
class SkeletonAssets {
 public:
  // The data of a skeleton JSON resource; null (with a logged error) when missing or bad.
  static std::shared_ptr<const SkeletonData> Load(const std::string& path);
  // Makes data built in code loadable under a path.
  static void Register(const std::string& path, std::shared_ptr<const SkeletonData> data);

  std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
};

}  // namespace engine
