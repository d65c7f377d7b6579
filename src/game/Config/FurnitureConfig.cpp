/*
 * Maps the nine furniture columns to members of four types: int, string, bool and, for dirty, a
 * list of strings. Later calls return the same vector object as the first.
 */
#include "Config/FurnitureConfig.h"

const std::vector<ConfigColumn<FurnitureConfig>>& FurnitureConfig::Columns() {
  static const std::vector<ConfigColumn<FurnitureConfig>> columns = {
      {"id", &FurnitureConfig::id},
      {"name", &FurnitureConfig::name},
      {"icon", &FurnitureConfig::icon},
      {"icon_path", &FurnitureConfig::icon_path},
      {"skin_pos", &FurnitureConfig::skin_pos},
      {"bubble", &FurnitureConfig::bubble},
      {"prefab", &FurnitureConfig::prefab},
      {"show", &FurnitureConfig::show},
      {"dirty", &FurnitureConfig::dirty},
  };
  return columns;
}
