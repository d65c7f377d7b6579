/*
 * Declares a row that joins a feature_name to an int order; id and order are separate numbers, and
 * nothing here ties one to the other.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_LaunchOrderConfig".
class LaunchOrderConfig : public ConfigTable<LaunchOrderConfig, int> {
 public:
  static constexpr const char* kName = "LaunchOrderConfig";
  int id = 0;
  std::string feature_name;
  int order = 0;

  static const std::vector<ConfigColumn<LaunchOrderConfig>>& Columns();
};

using SO_LaunchOrderConfig = ConfigTable<LaunchOrderConfig, int>;
