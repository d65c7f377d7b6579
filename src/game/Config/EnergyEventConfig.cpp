/*
 * Ties the column names to the row's members: energy_matters is text, the other three are int. The
 * returned reference stays valid because the list is static.
 */
#include "Config/EnergyEventConfig.h"

const std::vector<ConfigColumn<EnergyEventConfig>>& EnergyEventConfig::Columns() {
  static const std::vector<ConfigColumn<EnergyEventConfig>> columns = {
      {"energy_id", &EnergyEventConfig::energy_id},
      {"energy_matters", &EnergyEventConfig::energy_matters},
      {"energy_restore", &EnergyEventConfig::energy_restore},
      {"energy_lossstopping", &EnergyEventConfig::energy_lossstopping},
  };
  return columns;
}
