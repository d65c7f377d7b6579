/*
 * Links the three launch order columns to the row's members through a list that lives until the
 * program ends.
 */
#include "Config/LaunchOrderConfig.h"

const std::vector<ConfigColumn<LaunchOrderConfig>>& LaunchOrderConfig::Columns() {
  static const std::vector<ConfigColumn<LaunchOrderConfig>> columns = {
      {"id", &LaunchOrderConfig::id},
      {"feature_name", &LaunchOrderConfig::feature_name},
      {"order", &LaunchOrderConfig::order},
  };
  return columns;
}
