/*
 * Maps thirteen task columns to int and string members and, for main, a list of ints. Several
 * neighbours share a type, such as target, chapter and batch, so exchanging two of their pointers
 * would still compile and put values in the wrong member.
 */
#include "Config/MainTaskConfig.h"

const std::vector<ConfigColumn<MainTaskConfig>>& MainTaskConfig::Columns() {
  static const std::vector<ConfigColumn<MainTaskConfig>> columns = {
      {"id", &MainTaskConfig::id},
      {"name", &MainTaskConfig::name},
      {"icon", &MainTaskConfig::icon},
      {"cost", &MainTaskConfig::cost},
      {"taskType", &MainTaskConfig::taskType},
      {"icon_path", &MainTaskConfig::icon_path},
      {"anim_node", &MainTaskConfig::anim_node},
      {"target", &MainTaskConfig::target},
      {"chapter", &MainTaskConfig::chapter},
      {"batch", &MainTaskConfig::batch},
      {"unlock", &MainTaskConfig::unlock},
      {"main", &MainTaskConfig::main},
      {"desc", &MainTaskConfig::desc},
  };
  return columns;
}
