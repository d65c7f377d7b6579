/*
 * Declares a language row; EnumName is held as a string, with no conversion to an enum type in
 * this class.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_LanguageConfig".
class LanguageConfig : public ConfigTable<LanguageConfig, int> {
 public:
  static constexpr const char* kName = "LanguageConfig";
  int id = 0;
  std::string EnumName;
  std::string LanguageName;

  static const std::vector<ConfigColumn<LanguageConfig>>& Columns();
};

using SO_LanguageConfig = ConfigTable<LanguageConfig, int>;
