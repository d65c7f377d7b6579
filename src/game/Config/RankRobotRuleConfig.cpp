/*
 * Ties two int columns and one int-list column to the members of a robot rule row.
 */
#include "Config/RankRobotRuleConfig.h"

const std::vector<ConfigColumn<RankRobotRuleConfig>>& RankRobotRuleConfig::Columns() {
  static const std::vector<ConfigColumn<RankRobotRuleConfig>> columns = {
      {"id", &RankRobotRuleConfig::id},
      {"robot_num", &RankRobotRuleConfig::robot_num},
      {"randomscores_interval", &RankRobotRuleConfig::randomscores_interval},
  };
  return columns;
}
