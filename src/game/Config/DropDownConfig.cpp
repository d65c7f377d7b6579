/*
 * Binds the four drop columns to the int and string members of a row; the list is built on the
 * first call and shared afterwards.
 */
#include "Config/DropDownConfig.h"

const std::vector<ConfigColumn<DropDownConfig>>& DropDownConfig::Columns() {
  static const std::vector<ConfigColumn<DropDownConfig>> columns = {
      {"dropbag_id", &DropDownConfig::dropbag_id},
      {"dropbag_name", &DropDownConfig::dropbag_name},
      {"drop_sample", &DropDownConfig::drop_sample},
      {"drop_items", &DropDownConfig::drop_items},
  };
  return columns;
}
