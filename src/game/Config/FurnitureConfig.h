/*
 * Declares a furniture row in which dirty is the one member with several values; it starts as an
 * empty list, and show starts false, until something fills the row.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_FurnitureConfig".
class FurnitureConfig : public ConfigTable<FurnitureConfig, int> {
 public:
  static constexpr const char* kName = "FurnitureConfig";
  int id = 0;
  std::string name;
  std::string icon;
  std::string icon_path;
  std::string skin_pos;
  std::string bubble;
  std::string prefab;
  bool show = false;
  std::vector<std::string> dirty;

  static const std::vector<ConfigColumn<FurnitureConfig>>& Columns();
};

using SO_FurnitureConfig = ConfigTable<FurnitureConfig, int>;
