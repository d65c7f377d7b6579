/*
 * Declares a purchase row. title is an int and deducted_price is text, so neither has the type its
 * name suggests; type and refresh start as empty lists, and their length is not fixed here.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_PayConfig".
class PayConfig : public ConfigTable<PayConfig, int> {
 public:
  static constexpr const char* kName = "PayConfig";
  int id = 0;
  std::string product_id;
  int title = 0;
  std::vector<int> type;
  int total_refresh = 0;
  std::vector<int> refresh;
  int PurchaseCount = 0;
  std::string pack_tag;
  std::string award;
  int FollowUpCommodity_id = 0;
  std::string pack_name;
  std::string deducted_price;
  std::string icon_path;

  static const std::vector<ConfigColumn<PayConfig>>& Columns();
};

using SO_PayConfig = ConfigTable<PayConfig, int>;
