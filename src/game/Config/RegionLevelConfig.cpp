/*
 * Maps level_id and ten song_id columns to their row members through pointers to members, so a
 * name and its member must stay paired. The list is built on first use and returned by reference.
 */
#include "Config/RegionLevelConfig.h"

const std::vector<ConfigColumn<RegionLevelConfig>>& RegionLevelConfig::Columns() {
  static const std::vector<ConfigColumn<RegionLevelConfig>> columns = {
      {"level_id", &RegionLevelConfig::level_id},     {"song_id_BR", &RegionLevelConfig::song_id_BR},
      {"song_id_MX", &RegionLevelConfig::song_id_MX}, {"song_id_VN", &RegionLevelConfig::song_id_VN},
      {"song_id_TR", &RegionLevelConfig::song_id_TR}, {"song_id_DE", &RegionLevelConfig::song_id_DE},
      {"song_id_TH", &RegionLevelConfig::song_id_TH}, {"song_id_IT", &RegionLevelConfig::song_id_IT},
      {"song_id_FR", &RegionLevelConfig::song_id_FR}, {"song_id_RU", &RegionLevelConfig::song_id_RU},
      {"song_id_IN", &RegionLevelConfig::song_id_IN},
  };
  return columns;
}
