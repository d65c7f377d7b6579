/*
 * Maps thirteen purchase columns to row members. type and refresh are lists of ints while
 * total_refresh is a single int, so the similar names refresh and total_refresh cannot be
 * exchanged without changing the member types as well.
 */
#include "Config/PayConfig.h"

const std::vector<ConfigColumn<PayConfig>>& PayConfig::Columns() {
  static const std::vector<ConfigColumn<PayConfig>> columns = {
      {"id", &PayConfig::id},
      {"product_id", &PayConfig::product_id},
      {"title", &PayConfig::title},
      {"type", &PayConfig::type},
      {"total_refresh", &PayConfig::total_refresh},
      {"refresh", &PayConfig::refresh},
      {"PurchaseCount", &PayConfig::PurchaseCount},
      {"pack_tag", &PayConfig::pack_tag},
      {"award", &PayConfig::award},
      {"FollowUpCommodity_id", &PayConfig::FollowUpCommodity_id},
      {"pack_name", &PayConfig::pack_name},
      {"deducted_price", &PayConfig::deducted_price},
      {"icon_path", &PayConfig::icon_path},
  };
  return columns;
}
