#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A signed span of 100 ns ticks.
struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromDays(double d);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  // Whole components (truncated toward zero), as the calendar libraries report them.
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day in 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian),
// marked as UTC, local or unspecified. Comparisons and differences ignore the mark.
class DateTime {
 public:
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified, int millisecond = 0);
  static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
    DateTime d;
    d.ticks_ = ticks;
    d.kind_ = kind;
    return d;
  }
  // 1970-01-01 00:00 UTC plus `seconds`.
  static DateTime FromUnixSeconds(double seconds);
  static constexpr DateTime MinValue() { return DateTime(); }

  // The wall clock (see WallClock).
  static DateTime UtcNow();
  static DateTime Now();

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  int DayOfWeek() const;  // Sunday = 0 ... Saturday = 6
  int DayOfYear() const;  // 1-based
  DateTime Date() const { return FromTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime AddTicks(int64_t t) const { return FromTicks(ticks_ + t, kind_); }
  DateTime Add(TimeSpan s) const { return AddTicks(s.ticks); }
  DateTime AddDays(double d) const;
  DateTime AddHours(double h) const;
  DateTime AddMinutes(double m) const;
  DateTime AddSeconds(double s) const;
  DateTime AddMilliseconds(double ms) const;
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  // Local (or unspecified) taken as local time of the process's time zone, converted to UTC.
  DateTime ToUniversalTime() const;
  // UTC (or unspecified) converted to local time; a local value is returned as it is.
  DateTime ToLocalTime() const;
  DateTime WithKind(DateTimeKind k) const { return FromTicks(ticks_, k); }
  // Seconds since 1970-01-01 00:00 of this value's ticks (no zone conversion).
  double UnixSecondsOfTicks() const;

  // Invariant general format, "MM/dd/yyyy HH:mm:ss".
  std::string ToInvariantString() const;
  // The short date of the device's language (Device::systemLanguage): "yyyy/M/d" for Chinese,
  // "yyyy/MM/dd" for Japanese, "dd.MM.yyyy" for German and Russian, "dd/MM/yyyy" for the other
  // European languages and Vietnamese, otherwise "M/d/yyyy".
  std::string ToShortDateString() const;
  static std::string ShortDatePattern(const std::string& language);
  // Custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s fff tt, other characters copied;
  // text inside single quotes is copied as it stands.
  std::string Format(const std::string& pattern) const;
  // Parses the invariant general format ("MM/dd/yyyy HH:mm:ss", "M/d/yyyy h:mm:ss tt" and the date
  // alone) and ISO 8601 ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss[.fff][Z]"). Nothing when the text does not
  // match or names an impossible date.
  static std::optional<DateTime> Parse(const std::string& text, DateTimeKind kind = DateTimeKind::Unspecified);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(const DateTime& a, TimeSpan s) { return a.Add(s); }
  friend DateTime operator-(const DateTime& a, TimeSpan s) { return a.AddTicks(-s.ticks); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

 private:
  void Civil(int* y, int* m, int* d) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The device's wall clock. Tests may fix it (per engine) to a known instant; it then stands still
// unless advanced.
class WallClock {
 public:
  static DateTime UtcNow();
  static void Fix(DateTime utc);  // until Release
  static void Advance(TimeSpan s);
  static void Release();

 private:
  struct State {
    bool fixed = false;
    DateTime utc;
  };
  static State* S();
};

}  // namespace engine
