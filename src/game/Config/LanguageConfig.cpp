/*
 * Names the three language columns and the row member behind each; both names are text, id is int.
 */
#include "Config/LanguageConfig.h"

const std::vector<ConfigColumn<LanguageConfig>>& LanguageConfig::Columns() {
  static const std::vector<ConfigColumn<LanguageConfig>> columns = {
      {"id", &LanguageConfig::id},
      {"EnumName", &LanguageConfig::EnumName},
      {"LanguageName", &LanguageConfig::LanguageName},
  };
  return columns;
}
