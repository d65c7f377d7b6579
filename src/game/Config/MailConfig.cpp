/*
 * Gives the four mail columns their row members; the first is spelled "Id", with a capital, like
 * its member.
 */
#include "Config/MailConfig.h"

const std::vector<ConfigColumn<MailConfig>>& MailConfig::Columns() {
  static const std::vector<ConfigColumn<MailConfig>> columns = {
      {"Id", &MailConfig::Id},
      {"Mail_Type", &MailConfig::Mail_Type},
      {"Mail_Title", &MailConfig::Mail_Title},
      {"Mail_Content", &MailConfig::Mail_Content},
  };
  return columns;
}
