/*
 * Defines a row with an int SkinId and a PurchaseMethod kept as text, so comparisons on it are
 * string comparisons.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_SkinConfig".
class SkinConfig : public ConfigTable<SkinConfig, int> {
 public:
  static constexpr const char* kName = "SkinConfig";
  int SkinId = 0;
  std::string PurchaseMethod;

  static const std::vector<ConfigColumn<SkinConfig>>& Columns();
};

using SO_SkinConfig = ConfigTable<SkinConfig, int>;
