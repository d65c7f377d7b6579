/*
 * Declares a row made mostly of text, plus the flags need_pass and if_ui_anim, which start false.
 * unlock_condition and unlock_form are plain strings that this class does not interpret.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_FeatureConfig".
class FeatureConfig : public ConfigTable<FeatureConfig, int> {
 public:
  static constexpr const char* kName = "FeatureConfig";
  int id = 0;
  std::string desc;
  std::string feature_name;
  std::string unlock_condition;
  std::string word_key;
  std::string unlock_form;
  bool need_pass = false;
  std::string located_ui;
  bool if_ui_anim = false;
  std::string move_target;
  std::string icon_path;

  static const std::vector<ConfigColumn<FeatureConfig>>& Columns();
};

using SO_FeatureConfig = ConfigTable<FeatureConfig, int>;
