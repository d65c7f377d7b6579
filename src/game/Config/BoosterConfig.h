/*
 * Combines a plain booster row with the lookups inherited from ConfigTable.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_BoosterConfig".
class BoosterConfig : public ConfigTable<BoosterConfig, int> {
 public:
  // Ends the resource path that ConfigTable builds, so changing it changes which table is loaded.
  static constexpr const char* kName = "BoosterConfig";
  int id = 0;
  std::string name;
  std::string describe;
  std::string icon;
  int maxNum = 0;
  int size = 0;
  int saleNum = 0;
  int price = 0;
  std::string condition;
  std::string type;

  static const std::vector<ConfigColumn<BoosterConfig>>& Columns();
};

using SO_BoosterConfig = ConfigTable<BoosterConfig, int>;
