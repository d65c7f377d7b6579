/*
 * Associates the four robot columns with their members; apart from id they are strings, so no
 * numeric form is needed for them.
 */
#include "Config/RankRobotInfoConfig.h"

const std::vector<ConfigColumn<RankRobotInfoConfig>>& RankRobotInfoConfig::Columns() {
  static const std::vector<ConfigColumn<RankRobotInfoConfig>> columns = {
      {"id", &RankRobotInfoConfig::id},
      {"robot_name", &RankRobotInfoConfig::robot_name},
      {"country", &RankRobotInfoConfig::country},
      {"head", &RankRobotInfoConfig::head},
  };
  return columns;
}
