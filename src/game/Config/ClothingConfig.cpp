/*
 * Names the clothing table's columns and the fields they fill; a column missing from this list is
 * ignored when a row is imported.
 */
#include "Config/ClothingConfig.h"

const std::vector<ConfigColumn<ClothingConfig>>& ClothingConfig::Columns() {
  static const std::vector<ConfigColumn<ClothingConfig>> columns = {
      {"id", &ClothingConfig::id},
      {"order", &ClothingConfig::order},
      {"kind", &ClothingConfig::kind},
      {"icon", &ClothingConfig::icon},
      {"bubble", &ClothingConfig::bubble},
      {"slot_name", &ClothingConfig::slot_name},
      {"attach_name", &ClothingConfig::attach_name},
  };
  return columns;
}
