/*
 * Pairs the table's column names with members of the row, so a new column needs both a member and
 * an entry here. The list is built once, on the first call.
 */
#include "Config/RankingAwardsConfig.h"

const std::vector<ConfigColumn<RankingAwardsConfig>>& RankingAwardsConfig::Columns() {
  static const std::vector<ConfigColumn<RankingAwardsConfig>> columns = {
      {"chart_id", &RankingAwardsConfig::chart_id},
      {"rewards_ranking1", &RankingAwardsConfig::rewards_ranking1},
      {"rewards_ranking2", &RankingAwardsConfig::rewards_ranking2},
      {"rewards_ranking3", &RankingAwardsConfig::rewards_ranking3},
      {"rewards_ranking4", &RankingAwardsConfig::rewards_ranking4},
      {"rewards_percent1", &RankingAwardsConfig::rewards_percent1},
      {"rewards_percent2", &RankingAwardsConfig::rewards_percent2},
  };
  return columns;
}
