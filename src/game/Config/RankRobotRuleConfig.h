/*
 * Declares a robot rule row. randomscores_interval is a vector that starts empty and has no fixed
 * length, so its size has to be checked before indexing.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_RankRobotRuleConfig".
class RankRobotRuleConfig : public ConfigTable<RankRobotRuleConfig, int> {
 public:
  static constexpr const char* kName = "RankRobotRuleConfig";
  int id = 0;
  int robot_num = 0;
  std::vector<int> randomscores_interval;

  static const std::vector<ConfigColumn<RankRobotRuleConfig>>& Columns();
};

using SO_RankRobotRuleConfig = ConfigTable<RankRobotRuleConfig, int>;
