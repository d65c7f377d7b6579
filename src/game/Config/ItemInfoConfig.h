/*
 * Declares an item row of four numbers and eight texts. PackDetails_id and ClickablePage_id are
 * strings despite their ending, while Items_id and Items_StyleId are int, so the two kinds cannot
 * be compared directly.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_ItemInfoConfig".
class ItemInfoConfig : public ConfigTable<ItemInfoConfig, int> {
 public:
  static constexpr const char* kName = "ItemInfoConfig";
  int Items_id = 0;
  std::string name;
  int Items_StyleId = 0;
  std::string PackDetails_id;
  int PackDrawCount = 0;
  std::string ClickablePage_id;
  std::string Items_desc;
  std::string ItemsGet_desc;
  std::string Items_IconFileName;
  std::string LevelScene_FileName;
  int init_num = 0;
  int max = 0;

  static const std::vector<ConfigColumn<ItemInfoConfig>>& Columns();
};

using SO_ItemInfoConfig = ConfigTable<ItemInfoConfig, int>;
