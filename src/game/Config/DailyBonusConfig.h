/*
 * Declares a row type that passes itself to its ConfigTable base, so the base can reach kName and
 * Columns() without virtual calls.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_DailyBonusConfig".
class DailyBonusConfig : public ConfigTable<DailyBonusConfig, int> {
 public:
  static constexpr const char* kName = "DailyBonusConfig";
  int id = 0;
  std::string RewardContent;

  static const std::vector<ConfigColumn<DailyBonusConfig>>& Columns();
};

using SO_DailyBonusConfig = ConfigTable<DailyBonusConfig, int>;
