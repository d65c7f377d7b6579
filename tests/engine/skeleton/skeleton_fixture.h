#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace skeltest {

// The sample skeleton of these tests (hero.json beside this file).
inline std::string HeroJson() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "hero.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::shared_ptr<engine::SkeletonData> Hero() {
  std::string error;
  auto d = engine::SkeletonData::FromJson(HeroJson(), &error);
  if (!d) throw std::runtime_error(error);
  return d;
}

}  // namespace skeltest
