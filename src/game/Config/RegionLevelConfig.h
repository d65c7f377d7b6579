/*
 * Defines a row that gives one level_id a separate song id per suffix, ten in all. A song id stays
 * an empty string when nothing fills it, so readers should expect that value.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_RegionLevelConfig".
class RegionLevelConfig : public ConfigTable<RegionLevelConfig, int> {
 public:
  static constexpr const char* kName = "RegionLevelConfig";
  int level_id = 0;
  std::string song_id_BR;
  std::string song_id_MX;
  std::string song_id_VN;
  std::string song_id_TR;
  std::string song_id_DE;
  std::string song_id_TH;
  std::string song_id_IT;
  std::string song_id_FR;
  std::string song_id_RU;
  std::string song_id_IN;

  static const std::vector<ConfigColumn<RegionLevelConfig>>& Columns();
};

using SO_RegionLevelConfig = ConfigTable<RegionLevelConfig, int>;
