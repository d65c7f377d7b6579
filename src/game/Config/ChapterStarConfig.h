/*
 * Describes a chapter star row, whose zero and empty defaults stand when the table lacks a column.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_ChapterStarConfig".
class ChapterStarConfig : public ConfigTable<ChapterStarConfig, int> {
 public:
  static constexpr const char* kName = "ChapterStarConfig";
  int id = 0;
  int max_star_count = 0;
  std::string awardInfo;

  static const std::vector<ConfigColumn<ChapterStarConfig>>& Columns();
};

using SO_ChapterStarConfig = ConfigTable<ChapterStarConfig, int>;
