/*
 * Holds one energy row whose numbers start at 0 and whose text starts empty. SO_EnergyEventConfig
 * is another name for the row's base class, not a separate type.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_EnergyEventConfig".
class EnergyEventConfig : public ConfigTable<EnergyEventConfig, int> {
 public:
  static constexpr const char* kName = "EnergyEventConfig";
  int energy_id = 0;
  std::string energy_matters;
  int energy_restore = 0;
  int energy_lossstopping = 0;

  static const std::vector<ConfigColumn<EnergyEventConfig>>& Columns();
};

using SO_EnergyEventConfig = ConfigTable<EnergyEventConfig, int>;
