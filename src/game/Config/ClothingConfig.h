/*
 * Holds a clothing row and gets its lookups from ConfigTable, which needs the row type's Columns()
 * and kName to load the table.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_ClothingConfig".
class ClothingConfig : public ConfigTable<ClothingConfig, int> {
 public:
  static constexpr const char* kName = "ClothingConfig";
  int id = 0;
  int order = 0;
  std::string kind;
  std::string icon;
  std::string bubble;
  std::string slot_name;
  std::string attach_name;

  static const std::vector<ConfigColumn<ClothingConfig>>& Columns();
};

using SO_ClothingConfig = ConfigTable<ClothingConfig, int>;
