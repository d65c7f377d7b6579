/*
 * Maps the chapter table's columns to fields by name, so the file may order its columns freely;
 * only id must stay in front, as the key.
 */
#include "Config/ChapterConfig.h"

const std::vector<ConfigColumn<ChapterConfig>>& ChapterConfig::Columns() {
  static const std::vector<ConfigColumn<ChapterConfig>> columns = {
      {"id", &ChapterConfig::id},
      {"ud_range", &ChapterConfig::ud_range},
      {"lr_range", &ChapterConfig::lr_range},
      {"scale_range", &ChapterConfig::scale_range},
      {"chapter_finish_awards", &ChapterConfig::chapter_finish_awards},
      {"OrderPowerMax", &ChapterConfig::OrderPowerMax},
  };
  return columns;
}
