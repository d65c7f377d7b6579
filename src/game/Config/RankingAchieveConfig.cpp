/*
 * Binds column names to the row members that receive them; the list is a function-local static,
 * built on the first call and shared afterwards.
 */
#include "Config/RankingAchieveConfig.h"

const std::vector<ConfigColumn<RankingAchieveConfig>>& RankingAchieveConfig::Columns() {
  static const std::vector<ConfigColumn<RankingAchieveConfig>> columns = {
      {"chart_id", &RankingAchieveConfig::chart_id},
      {"chartachieve_desc", &RankingAchieveConfig::chartachieve_desc},
      {"chartachieve_rewards", &RankingAchieveConfig::chartachieve_rewards},
      {"chartachieve_condition", &RankingAchieveConfig::chartachieve_condition},
  };
  return columns;
}
