/*
 * Lists eleven columns in one vector, which works for int, string and bool members alike because
 * ConfigColumn takes a pointer to each of these. A member left out has no column name tied to it,
 * so a new field needs an entry here too.
 */
#include "Config/FeatureConfig.h"

const std::vector<ConfigColumn<FeatureConfig>>& FeatureConfig::Columns() {
  static const std::vector<ConfigColumn<FeatureConfig>> columns = {
      {"id", &FeatureConfig::id},
      {"desc", &FeatureConfig::desc},
      {"feature_name", &FeatureConfig::feature_name},
      {"unlock_condition", &FeatureConfig::unlock_condition},
      {"word_key", &FeatureConfig::word_key},
      {"unlock_form", &FeatureConfig::unlock_form},
      {"need_pass", &FeatureConfig::need_pass},
      {"located_ui", &FeatureConfig::located_ui},
      {"if_ui_anim", &FeatureConfig::if_ui_anim},
      {"move_target", &FeatureConfig::move_target},
      {"icon_path", &FeatureConfig::icon_path},
  };
  return columns;
}
