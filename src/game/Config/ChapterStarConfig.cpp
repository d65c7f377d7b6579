/*
 * Ties the star table's three columns to their fields, with the key column id leading the list.
 */
#include "Config/ChapterStarConfig.h"

const std::vector<ConfigColumn<ChapterStarConfig>>& ChapterStarConfig::Columns() {
  static const std::vector<ConfigColumn<ChapterStarConfig>> columns = {
      {"id", &ChapterStarConfig::id},
      {"max_star_count", &ChapterStarConfig::max_star_count},
      {"awardInfo", &ChapterStarConfig::awardInfo},
  };
  return columns;
}
