/*
 * Checks the calendar and clock helpers of StaticUtlis: Monday-based week keys, week differences,
 * local midnight, Unix timestamps and the shared UTC clock. The week cases work on plain dates.
 * The later ones create an engine first, and those that read the current time also fix the wall
 * clock, so no result depends on the machine's date. Elapsed time comes from frames stepped by
 * hand, and time zones are set through a scoped object.
 */
#include <gtest/gtest.h>

#include "AdditionalFunctions/StaticUtlis.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"
#include "game/support/scoped_time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime(y, mo, d, h, mi, s); }
}  // namespace

// A week key is the week's Monday with the time of day kept. Sunday 2024-03-03 10:00 and Saturday
// 2024-03-09 10:00 both lead to Monday 2024-03-04 10:00, while 10:00 and 11:00 of one Monday do
// not count as the same week.
TEST(Weeks, SundayBelongsToTheFollowingMondayAndTimeOfDayCounts) {
  struct Case {
    DateTime a, b;
    bool same;
  } cases[] = {
      {At(2024, 3, 3, 10), At(2024, 3, 9, 10), true},
      {At(2024, 3, 2, 10), At(2024, 3, 3, 10), false},
      {At(2024, 3, 4, 10), At(2024, 3, 4, 11), false},
      // across the year end: Sunday 2024-12-29 and Saturday 2025-01-04 share Monday 2024-12-30
      {At(2024, 12, 29, 8), At(2025, 1, 4, 8), true},
      {At(2024, 12, 28, 8), At(2024, 12, 29, 8), false},
  };
  for (auto& c : cases) EXPECT_EQ(StaticUtlis::InSameWeek(c.a, c.b), c.same) << c.a.ToInvariantString();
  EXPECT_EQ(StaticUtlis::WeekKey(At(2024, 3, 10, 10)), At(2024, 3, 11, 10));
}

// The two days from Saturday 2024-03-02 to Monday 2024-03-04 already count as one week, while the
// six days from Sunday 03-03 to Saturday 03-09 count as none, because they stay inside one week.
TEST(Weeks, DifferenceIsSymmetricWholeWeeksRoundedUp) {
  struct Case {
    DateTime base, before;
    int weeks;
  } cases[] = {
      {At(2024, 3, 4), At(2024, 3, 2), 1},          {At(2024, 3, 9), At(2024, 3, 3), 0},
      {At(2024, 3, 18), At(2024, 3, 4), 2},         {At(2025, 1, 6), At(2024, 12, 30), 1},  // over the year end
      {At(2025, 1, 1, 23), At(2024, 12, 31, 1), 1},  // one calendar day, times of day differ
      {At(2024, 3, 4, 10), At(2024, 3, 4, 11), 0},   // same date, no whole day
  };
  for (auto& c : cases) {
    EXPECT_EQ(StaticUtlis::DifferenceOfWeeks(c.base, c.before), c.weeks) << c.base.ToInvariantString();
    // Swapping the arguments must change neither the count nor its sign.
    EXPECT_EQ(StaticUtlis::DifferenceOfWeeks(c.before, c.base), c.weeks) << c.base.ToInvariantString();
  }
}

TEST(Weeks, BeginAndEnd) {
  DateTime b, e;
  // Sunday 2024-03-10 is given the week that begins on the 11th, yet the same date is the end
  // returned for Wednesday the 6th below. The end is the begin plus six days, and both carry the
  // input's time of day.
  StaticUtlis::GetWeekBeginAndEnd(At(2024, 3, 10, 15, 30), b, e);
  EXPECT_EQ(b, At(2024, 3, 11, 15, 30));
  EXPECT_EQ(e, At(2024, 3, 17, 15, 30));
  StaticUtlis::GetWeekBeginAndEnd(At(2024, 3, 6, 9), b, e);
  EXPECT_EQ(b, At(2024, 3, 4, 9));
  EXPECT_EQ(e, At(2024, 3, 10, 9));
  StaticUtlis::GetWeekBeginAndEnd(At(2025, 1, 2, 12), b, e);
  EXPECT_EQ(b, At(2024, 12, 30, 12));
  EXPECT_EQ(e, At(2025, 1, 5, 12));
}

TEST(LocalDays, NextMidnightAcrossYearEndAndClockChange) {
  engine::Engine eng;
  {
    ScopedTimeZone tz("UTC");
    engine::WallClock::Fix(DateTime(2024, 12, 31, 23, 59, 30, DateTimeKind::Utc));
    EXPECT_EQ(StaticUtlis::GetTimeUntilNextDay(), TimeSpan::FromSeconds(30));
    EXPECT_EQ(StaticUtlis::GetDateTimeForNextDayStart(), At(2025, 1, 1));
    EXPECT_EQ(StaticUtlis::GetDateTimeForNextDayStart().Kind(), DateTimeKind::Local);
  }
  {
    // Central European rules: clocks go from 02:00 to 03:00 on 2024-03-31.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    engine::WallClock::Fix(DateTime(2024, 3, 30, 23, 30, 0, DateTimeKind::Utc));  // 00:30 local
    EXPECT_EQ(DateTime::Now(), At(2024, 3, 31, 0, 30));
    EXPECT_EQ(StaticUtlis::GetDateTimeForNextDayStart(), At(2024, 4, 1));
    // The short day has 23 hours: 22.5 hours of real time remain.
    EXPECT_EQ(StaticUtlis::GetTimeUntilNextDay(), TimeSpan::FromSeconds(22.5 * 3600));
    // Week keys of local dates are unaffected by the change.
    EXPECT_TRUE(StaticUtlis::InSameWeek(DateTime::Now(), At(2024, 4, 6, 0, 30)));  // a Sunday: next week
    // The dates are only six days apart, but Sunday the 31st belongs to Monday 04-01 and the 25th
    // is itself a Monday, so the count is 1.
    EXPECT_EQ(StaticUtlis::DifferenceOfWeeks(DateTime::Now(), At(2024, 3, 25, 0, 30)), 1);
  }
}

TEST(TimeStamps, ConversionsAndTruncation) {
  engine::Engine eng;
  ScopedTimeZone tz("UTC");
  EXPECT_EQ(StaticUtlis::TimeStampToDateTime(86400 + 5), At(1970, 1, 2, 0, 0, 5));
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(2024, 3, 4, 12, 0, 5, DateTimeKind::Utc)), 1709553605);
  // The result is the second argument minus the first in whole seconds, cut toward zero: -1.5
  // becomes -1, not -2.
  EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(At(2024, 1, 1).AddMilliseconds(1500), At(2024, 1, 1)), -1);
  EXPECT_EQ(StaticUtlis::GetOnWeekOfYear(At(2024, 1, 1)), 1);  // a Monday
  EXPECT_EQ(StaticUtlis::GetOnWeekOfYear(At(2023, 1, 1)), 1);  // a Sunday: week 1 alone
  EXPECT_EQ(StaticUtlis::GetOnWeekOfYear(At(2023, 1, 2)), 2);
  // 125.25 s splits into 2 minutes, 5 seconds and 250 milliseconds. A quarter second is exact in a
  // float, so the last part suffers no rounding.
  auto& t = StaticUtlis::GetGradingTime(125.25f);
  EXPECT_EQ(t[0], 2);
  EXPECT_EQ(t[1], 5);
  EXPECT_EQ(t[2], 250);
}

TEST(SharedClock, DeviceBaseAtFirstUsePlusRealTimeThenNetworkReply) {
  engine::Engine eng;
  DateTime device(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  engine::WallClock::Fix(device);
  eng.StepFrames(30, 0.1);  // 3 s of real time before the first use
  // This is the first read of the shared clock, yet the 3 s that ran before it are included. The
  // wall clock is fixed, so the further second below comes from the stepped frames.
  EXPECT_EQ(StaticUtlis::UtcNow(), device.AddSeconds(3));
  eng.StepFrames(10, 0.1);
  EXPECT_EQ(StaticUtlis::UtcNow(), device.AddSeconds(4));

  auto reply = StaticUtlis::ParseDaytimeReply("\n60373 24-03-04 12:00:05 00 0 0  50.0 UTC(NIST) * \n");
  // Stop on a failed parse, because dereferencing an empty optional is undefined.
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, DateTime(2024, 3, 4, 12, 0, 5, DateTimeKind::Utc));
  EXPECT_FALSE(StaticUtlis::ParseDaytimeReply("\n60373 24-03-04 12:00").has_value());  // short
  EXPECT_FALSE(StaticUtlis::ParseDaytimeReply("\n60373 24/03/04 12:00:05 00 0 0").has_value());
  // The layout is right here, but there is no month 13, so the field values are checked as well as
  // the separators.
  EXPECT_FALSE(StaticUtlis::ParseDaytimeReply("\n60373 24-13-04 12:00:05 00 0 0").has_value());
}
