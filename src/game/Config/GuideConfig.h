/*
 * Declares a guide row with two numbers, three texts and three flags; finish, ifReport and ignore
 * are false in a row that has not been filled.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_GuideConfig".
class GuideConfig : public ConfigTable<GuideConfig, int> {
 public:
  static constexpr const char* kName = "GuideConfig";
  int id = 0;
  int sort = 0;
  std::string eventType;
  std::string eventArg;
  bool finish = false;
  std::string desc;
  bool ifReport = false;
  bool ignore = false;

  static const std::vector<ConfigColumn<GuideConfig>>& Columns();
};

using SO_GuideConfig = ConfigTable<GuideConfig, int>;
