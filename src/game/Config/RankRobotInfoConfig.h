/*
 * Declares a robot row of an int id and three texts; head and country are strings here, not
 * numbers or enum values.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_RankRobotInfoConfig".
class RankRobotInfoConfig : public ConfigTable<RankRobotInfoConfig, int> {
 public:
  static constexpr const char* kName = "RankRobotInfoConfig";
  int id = 0;
  std::string robot_name;
  std::string country;
  std::string head;

  static const std::vector<ConfigColumn<RankRobotInfoConfig>>& Columns();
};

using SO_RankRobotInfoConfig = ConfigTable<RankRobotInfoConfig, int>;
