/*
 * Pairs the two column names of the daily bonus table with the row members that hold their cells.
 */
#include "Config/DailyBonusConfig.h"

const std::vector<ConfigColumn<DailyBonusConfig>>& DailyBonusConfig::Columns() {
  static const std::vector<ConfigColumn<DailyBonusConfig>> columns = {
      {"id", &DailyBonusConfig::id},
      {"RewardContent", &DailyBonusConfig::RewardContent},
  };
  return columns;
}
