/*
 * Ties two column names to their row members in a list built once.
 */
#include "Config/SkinConfig.h"

const std::vector<ConfigColumn<SkinConfig>>& SkinConfig::Columns() {
  static const std::vector<ConfigColumn<SkinConfig>> columns = {
      {"SkinId", &SkinConfig::SkinId},
      {"PurchaseMethod", &SkinConfig::PurchaseMethod},
  };
  return columns;
}
