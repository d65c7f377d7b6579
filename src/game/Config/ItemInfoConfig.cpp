/*
 * Pairs twelve column names with members spelled exactly alike, mixed capitals included. The
 * compiler checks the member pointers but not the strings, so after renaming a member its string
 * has to be compared with the table's own column name by hand.
 */
#include "Config/ItemInfoConfig.h"

const std::vector<ConfigColumn<ItemInfoConfig>>& ItemInfoConfig::Columns() {
  static const std::vector<ConfigColumn<ItemInfoConfig>> columns = {
      {"Items_id", &ItemInfoConfig::Items_id},
      {"name", &ItemInfoConfig::name},
      {"Items_StyleId", &ItemInfoConfig::Items_StyleId},
      {"PackDetails_id", &ItemInfoConfig::PackDetails_id},
      {"PackDrawCount", &ItemInfoConfig::PackDrawCount},
      {"ClickablePage_id", &ItemInfoConfig::ClickablePage_id},
      {"Items_desc", &ItemInfoConfig::Items_desc},
      {"ItemsGet_desc", &ItemInfoConfig::ItemsGet_desc},
      {"Items_IconFileName", &ItemInfoConfig::Items_IconFileName},
      {"LevelScene_FileName", &ItemInfoConfig::LevelScene_FileName},
      {"init_num", &ItemInfoConfig::init_num},
      {"max", &ItemInfoConfig::max},
  };
  return columns;
}
