/*
 * Holds a chapter row and inherits the keyed lookups over its table.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_ChapterConfig".
class ChapterConfig : public ConfigTable<ChapterConfig, int> {
 public:
  static constexpr const char* kName = "ChapterConfig";
  int id = 0;
  // List cells have ';' between values, so "0.5;2" fills two floats.
  std::vector<float> ud_range;
  std::vector<float> lr_range;
  std::vector<float> scale_range;
  std::string chapter_finish_awards;
  int OrderPowerMax = 0;

  static const std::vector<ConfigColumn<ChapterConfig>>& Columns();
};

using SO_ChapterConfig = ConfigTable<ChapterConfig, int>;
