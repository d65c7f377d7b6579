#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Event/IArg.h"
#include "Main/Award.h"
#include "engine/device/date_time.h"

// The seven-day sign-in: the launch check, the awards of each day id (series * 100 + day), and the
// day the page shows. Stored: encrypted "DailyBonusId" (101), plain "DailyBonusDate" (the UTC date of
// the last claim, invariant text). Both are written only by a claim, together with its awards in one
// group of writes: a claim cut short by a quit or a kill leaves the same day to claim on the next
// start, and a claim stored is never granted again.
class DailyBonusManager {
 public:
  static constexpr const char* kDayKey = "DailyBonusId";
  static constexpr const char* kDateKey = "DailyBonusDate";

  // The launch-order step; ends with "signin_finish", at once or when the sign-in view closes.
  static void Check(ArgPtr arg);
  static const std::vector<Award>& GetAward(int id);

  // The day id the page shows: the stored day, moved on by one day (a series ends after day 7 and
  // goes on with the next series, or the same one again) when the last claim lies on another date.
  static int PageDayId();
  static std::optional<engine::DateTime> LastClaimDate();
  // True when the last claim lies today or later (a clock set back gives no second claim).
  static bool ClaimedToday();
  // Records today's claim of dayId: the date first, then the day.
  static void SaveClaim(int dayId);
  // Grants the awards of dayId through the reward list and records the claim, stored together; false
  // (nothing granted) when today's claim is made already.
  static bool ClaimToday(int dayId);
  static engine::DateTime Today();
};
