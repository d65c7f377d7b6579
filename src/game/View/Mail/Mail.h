#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Main/Award.h"
#include "engine/device/date_time.h"

// One mail of the mailbox file; the fields are its JSON members, written in this order.
struct Mail {
  int32_t mailId = 0;  // kind and MailConfig row: 1, 2 song boards; 3, 4 album boards; 5 monthly card; 6 new player
  int32_t status = 0;  // 0 new, 1 opened with awards to claim, 2 done
  std::optional<std::vector<Award>> awards;
  engine::DateTime time;            // send date (midnight)
  engine::DateTime expirationTime;  // time + constant "105" days
  std::optional<std::vector<int32_t>> levelId;
  int32_t chapterId = 0;
  std::optional<std::string> dateTime;  // monthly card mails: the day the reward belongs to
  int32_t leftTime = 0;                 // monthly card mails: days left on the card
  std::optional<std::vector<std::string>> ranking;

  Mail() = default;
  // Dated today (the date of the shared clock).
  Mail(int id, std::vector<Award> array);
  Mail(int id, std::vector<Award> array, engine::DateTime sendTime);

  bool operator==(const Mail&) const = default;
};
