/*
 * Declares a task row in which main can hold several numbers while unlock is a single text.
 * Numbers start at 0 and main starts empty.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_MainTaskConfig".
class MainTaskConfig : public ConfigTable<MainTaskConfig, int> {
 public:
  static constexpr const char* kName = "MainTaskConfig";
  int id = 0;
  std::string name;
  std::string icon;
  int cost = 0;
  int taskType = 0;
  std::string icon_path;
  std::string anim_node;
  int target = 0;
  int chapter = 0;
  int batch = 0;
  std::string unlock;
  // A class member may be called main, since the name is reserved only for the global function.
  std::vector<int> main;
  std::string desc;

  static const std::vector<ConfigColumn<MainTaskConfig>>& Columns();
};

using SO_MainTaskConfig = ConfigTable<MainTaskConfig, int>;
