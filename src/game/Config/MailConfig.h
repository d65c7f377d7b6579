/*
 * Declares a mail row with its type as a plain int, so this class sets no limit on which values
 * Mail_Type may take.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_MailConfig".
class MailConfig : public ConfigTable<MailConfig, int> {
 public:
  static constexpr const char* kName = "MailConfig";
  int Id = 0;
  int Mail_Type = 0;
  std::string Mail_Title;
  std::string Mail_Content;

  static const std::vector<ConfigColumn<MailConfig>>& Columns();
};

using SO_MailConfig = ConfigTable<MailConfig, int>;
