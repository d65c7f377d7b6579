/*
 * Binds the booster table's column names to record fields, which ImportConfigRow looks up by exact
 * name.
 */
#include "Config/BoosterConfig.h"

const std::vector<ConfigColumn<BoosterConfig>>& BoosterConfig::Columns() {
  // Keep id first: the front entry supplies the row key.
  static const std::vector<ConfigColumn<BoosterConfig>> columns = {
      {"id", &BoosterConfig::id},
      {"name", &BoosterConfig::name},
      {"describe", &BoosterConfig::describe},
      {"icon", &BoosterConfig::icon},
      {"maxNum", &BoosterConfig::maxNum},
      {"size", &BoosterConfig::size},
      {"saleNum", &BoosterConfig::saleNum},
      {"price", &BoosterConfig::price},
      {"condition", &BoosterConfig::condition},
      {"type", &BoosterConfig::type},
  };
  return columns;
}
