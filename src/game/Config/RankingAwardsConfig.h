/*
 * Defines a row holding reward strings for four rankings and two percent columns under one
 * chart_id. The strings are kept raw, so whoever reads them has to parse them.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_RankingAwardsConfig".
class RankingAwardsConfig : public ConfigTable<RankingAwardsConfig, int> {
 public:
  static constexpr const char* kName = "RankingAwardsConfig";
  int chart_id = 0;
  std::string rewards_ranking1;
  std::string rewards_ranking2;
  std::string rewards_ranking3;
  std::string rewards_ranking4;
  std::string rewards_percent1;
  std::string rewards_percent2;

  static const std::vector<ConfigColumn<RankingAwardsConfig>>& Columns();
};

using SO_RankingAwardsConfig = ConfigTable<RankingAwardsConfig, int>;
