/*
 * Connects the eight guide columns to their row members. The pointers name members, not a
 * particular row, so the one list serves all rows.
 */
#include "Config/GuideConfig.h"

const std::vector<ConfigColumn<GuideConfig>>& GuideConfig::Columns() {
  static const std::vector<ConfigColumn<GuideConfig>> columns = {
      {"id", &GuideConfig::id},
      {"sort", &GuideConfig::sort},
      {"eventType", &GuideConfig::eventType},
      {"eventArg", &GuideConfig::eventArg},
      {"finish", &GuideConfig::finish},
      {"desc", &GuideConfig::desc},
      {"ifReport", &GuideConfig::ifReport},
      {"ignore", &GuideConfig::ignore},
  };
  return columns;
}
