/*
 * Defines a row type that passes itself to ConfigTable, with int as the second argument to match
 * chart_id; rewards and conditions are string lists, empty until filled.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_RankingAchieveConfig".
class RankingAchieveConfig : public ConfigTable<RankingAchieveConfig, int> {
 public:
  static constexpr const char* kName = "RankingAchieveConfig";
  int chart_id = 0;
  std::string chartachieve_desc;
  std::vector<std::string> chartachieve_rewards;
  std::vector<std::string> chartachieve_condition;

  static const std::vector<ConfigColumn<RankingAchieveConfig>>& Columns();
};

using SO_RankingAchieveConfig = ConfigTable<RankingAchieveConfig, int>;
