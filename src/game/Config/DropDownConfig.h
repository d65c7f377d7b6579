/*
 * Describes a row with two numbers and two texts; drop_items is declared as one plain string, with
 * no splitting or parsing in this class.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_DropDownConfig".
class DropDownConfig : public ConfigTable<DropDownConfig, int> {
 public:
  static constexpr const char* kName = "DropDownConfig";
  int dropbag_id = 0;
  std::string dropbag_name;
  int drop_sample = 0;
  std::string drop_items;

  static const std::vector<ConfigColumn<DropDownConfig>>& Columns();
};

using SO_DropDownConfig = ConfigTable<DropDownConfig, int>;
