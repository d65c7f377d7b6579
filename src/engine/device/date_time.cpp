/*
 * Converts between 100 ns ticks and calendar fields, formats and parses dates, and supplies the
 * current time. A DateTime holds only ticks and a kind, so year, month and day are worked out
 * again on each request, through Civil and CivilFromDays. The constructor goes the other way
 * through DaysFromCivil. The current time comes from WallClock, which prefers an instant fixed in
 * the current engine's state and otherwise reads the system clock. Conversions to and from local
 * time use the C library's time zone rules.
 */
#include "engine/device/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/device/device.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {

// Multiplied by TicksPerDay this equals DateTime::UnixEpochTicks, and the two must stay in step.
constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February are counted with the previous year, so the leap day comes last in the
  // shifted year and does not disturb the month lengths before it.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The shift by 399 makes the division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within a year that starts on 1 March, which is day 0. For 1970-01-01 the year is 1969, era
  // 4, yoe 369, doy 306 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same eras and years starting in March.
void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing by 365. Day 1460, the leap day ending a
  // four-year cycle, becomes 1459 and stays in year 3 instead of opening year 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March, so 10 and 11 are January and February, which belong to the next calendar
  // year; the year is raised by one for them below.
  const unsigned mm = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(yy + (mm <= 2));
  *m = static_cast<int>(mm);
  *d = static_cast<int>(dd);
}

// Rounds to the nearest tick, with halves going away from zero.
int64_t RoundTicks(double v) { return static_cast<int64_t>(std::llround(v)); }

// The width is a minimum: Pad(5, 2) gives "05" and Pad(12, 1) still gives "12".
std::string Pad(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) { return TimeSpan(RoundTicks(s * TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundTicks(ms * TicksPerMillisecond)); }
TimeSpan TimeSpan::FromDays(double d) { return TimeSpan(RoundTicks(d * static_cast<double>(TicksPerDay))); }

// Fields are added up without range checks, so hour 24 gives midnight of the next day. Parse runs
// Valid before it gets here.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind, int millisecond)
    : kind_(kind) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
  return FromTicks(UnixEpochTicks + RoundTicks(seconds * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return WallClock::UtcNow(); }
DateTime DateTime::Now() { return WallClock::UtcNow().ToLocalTime(); }

void DateTime::Civil(int* y, int* m, int* d) const {
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, y, m, d);
}
int DateTime::Year() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return d;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
int DateTime::DayOfYear() const {
  return static_cast<int>((ticks_ - DateTime(Year(), 1, 1).ticks_) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::AddDays(double d) const {
  return AddTicks(RoundTicks(d * static_cast<double>(TimeSpan::TicksPerDay)));
}
DateTime DateTime::AddHours(double h) const {
  return AddTicks(RoundTicks(h * static_cast<double>(TimeSpan::TicksPerHour)));
}
DateTime DateTime::AddMinutes(double m) const {
  return AddTicks(RoundTicks(m * static_cast<double>(TimeSpan::TicksPerMinute)));
}
DateTime DateTime::AddSeconds(double s) const { return AddTicks(RoundTicks(s * TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(RoundTicks(ms * TimeSpan::TicksPerMillisecond)); }

// Counts in whole months, then shortens the day to fit. 31 January 2023 plus 1 gives total 24277,
// which is year 2023 and month 2, so the day becomes 28. The time of day is added back and the
// kind is kept.
DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  Civil(&y, &m, &d);
  int total = y * 12 + (m - 1) + months;
  int ny = total / 12, nm = total % 12 + 1;
  int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
  return FromTicks(DateTime(ny, nm, nd).ticks_ + TimeOfDay().ticks, kind_);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

double DateTime::UnixSecondsOfTicks() const {
  return static_cast<double>(ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t rel = ticks_ - UnixEpochTicks;
  // Rounds down to the whole second before 1970 as well: one tick before the epoch gives -1, where
  // plain division would give 0.
  int64_t secs =
      rel >= 0 ? rel / TimeSpan::TicksPerSecond : -((-rel + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The offset is the one in force at that instant. Adding it to the full ticks keeps the fraction
  // of a second.
  return FromTicks(ticks_ + static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  int y, m, d;
  Civil(&y, &m, &d);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = Hour();
  tm.tm_min = Minute();
  tm.tm_sec = Second();
  // A negative value leaves it to mktime to decide whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = mktime(&tm);
  // std::tm holds whole seconds only, so the fraction is carried around the conversion.
  int64_t sub = ticks_ % TimeSpan::TicksPerSecond;
  return FromTicks(UnixEpochTicks + static_cast<int64_t>(t) * TimeSpan::TicksPerSecond + sub, DateTimeKind::Utc);
}

std::string DateTime::ToInvariantString() const { return Format("MM/dd/yyyy HH:mm:ss"); }

// Works through the pattern in runs of one repeated character; the length of the run picks the
// width, so "MM" gives "03" where "M" gives "3".
std::string DateTime::Format(const std::string& p) const {
  int y, mo, d;
  Civil(&y, &mo, &d);
  std::string out;
  size_t i = 0;
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < p.size() && p[i + n] == c) ++n;
    return n;
  };
  while (i < p.size()) {
    char c = p[i];
    if (c == '\'') {
      size_t j = p.find('\'', i + 1);
      // Without a closing quote, the rest of the pattern is copied as text.
      if (j == std::string::npos) j = p.size();
      out += p.substr(i + 1, j - i - 1);
      i = j + 1;
      continue;
    }
    size_t n = run(c);
    switch (c) {
      case 'y':
        out += n >= 4 ? Pad(y, 4) : Pad(y % 100, n >= 2 ? 2 : 1);
        break;
      case 'M':
        out += Pad(mo, n >= 2 ? 2 : 1);
        break;
      case 'd':
        out += Pad(d, n >= 2 ? 2 : 1);
        break;
      case 'H':
        out += Pad(Hour(), n >= 2 ? 2 : 1);
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int h12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
        out += Pad(h12, n >= 2 ? 2 : 1);
        break;
      }
      case 'm':
        out += Pad(Minute(), n >= 2 ? 2 : 1);
        break;
      case 's':
        out += Pad(Second(), n >= 2 ? 2 : 1);
        break;
      case 'f': {
        int64_t frac = ticks_ % TimeSpan::TicksPerSecond;  // 7 digits
        std::string digits = Pad(static_cast<int>(frac), 7);
        // Digits are cut off, not rounded: 1234567 ticks with "fff" gives "123".
        out += digits.substr(0, n > 7 ? 7 : n);
        break;
      }
      case 't':
        out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P");
        break;
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  return out;
}

namespace {

// A cursor over text it only refers to, so the string must outlive it. Lit leaves the cursor in
// place when the character differs, which lets Parse test for optional parts. A failed Int may
// already have moved past some digits, and Parse gives up at that point.
struct Reader {
  const std::string& s;
  size_t i = 0;
  bool Int(int minDigits, int maxDigits, int* v) {
    size_t start = i;
    int r = 0;
    while (i < s.size() && i - start < static_cast<size_t>(maxDigits) && s[i] >= '0' && s[i] <= '9')
      r = r * 10 + (s[i++] - '0');
    if (i - start < static_cast<size_t>(minDigits)) return false;
    *v = r;
    return true;
  }
  bool Lit(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  void Blanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool End() const { return i == s.size(); }
};

// The month is checked before DaysInMonth is asked about it. A leap second, 60, is refused.
bool Valid(int y, int mo, int d, int h, int mi, int sec) {
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, mo) && h >= 0 &&
         h < 24 && mi >= 0 && mi < 60 && sec >= 0 && sec < 60;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(const std::string& text, DateTimeKind kind) {
  std::string t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r')) t.pop_back();
  size_t lead = t.find_first_not_of(' ');
  if (lead == std::string::npos) return std::nullopt;
  t = t.substr(lead);
  Reader r{t};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, frac = 0, fracDigits = 0;
  // A dash as the fifth character selects the ISO form; everything else must be month/day/year.
  bool iso = t.size() > 4 && t[4] == '-';
  if (iso) {
    if (!r.Int(4, 4, &y) || !r.Lit('-') || !r.Int(1, 2, &mo) || !r.Lit('-') || !r.Int(1, 2, &d)) return std::nullopt;
    if (r.Lit('T') || r.Lit(' ')) {
      if (!r.Int(1, 2, &h) || !r.Lit(':') || !r.Int(1, 2, &mi)) return std::nullopt;
      if (r.Lit(':') && !r.Int(1, 2, &sec)) return std::nullopt;
      if (r.Lit('.')) {
        size_t start = r.i;
        if (!r.Int(1, 7, &frac)) return std::nullopt;
        fracDigits = static_cast<int>(r.i - start);
      }
      // A trailing Z overrides the kind the caller passed.
      if (r.Lit('Z')) kind = DateTimeKind::Utc;
    }
  } else {
    if (!r.Int(1, 2, &mo) || !r.Lit('/') || !r.Int(1, 2, &d) || !r.Lit('/') || !r.Int(4, 4, &y)) return std::nullopt;
    r.Blanks();
    if (!r.End()) {
      if (!r.Int(1, 2, &h) || !r.Lit(':') || !r.Int(1, 2, &mi)) return std::nullopt;
      if (r.Lit(':') && !r.Int(1, 2, &sec)) return std::nullopt;
      r.Blanks();
      if (r.Lit('A') || r.Lit('P')) {
        bool pm = t[r.i - 1] == 'P';
        if (!r.Lit('M') || h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0 and 12 PM stays 12, while 1 PM becomes 13.
        h = (h % 12) + (pm ? 12 : 0);
      }
    }
  }
  r.Blanks();
  // Leftover text fails the whole parse, such as an eighth digit in the fraction.
  if (!r.End() || !Valid(y, mo, d, h, mi, sec)) return std::nullopt;
  DateTime out(y, mo, d, h, mi, sec, kind);
  if (fracDigits) {
    int64_t f = frac;
    // Scales the fraction up to ticks: ".5" is read as 5 with one digit, and six rounds make it
    // 5000000, half a second.
    for (int k = fracDigits; k < 7; ++k) f *= 10;
    out = out.AddTicks(f);
  }
  return out;
}

// Null when no engine is current. UtcNow then reads the system clock, and Fix, Advance and Release
// do nothing.
WallClock::State* WallClock::S() {
  Engine* e = Engine::Current();
  return e ? &e->Service<State>() : nullptr;
}

DateTime WallClock::UtcNow() {
  State* s = S();
  if (s && s->fixed) return s->utc;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime::FromTicks(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

void WallClock::Fix(DateTime utc) {
  if (State* s = S()) {
    s->fixed = true;
    // Only the mark is set to UTC; the ticks are taken as they are, without conversion.
    s->utc = utc.WithKind(DateTimeKind::Utc);
  }
}

void WallClock::Advance(TimeSpan span) {
  // A running clock is not moved; this works only after Fix.
  if (State* s = S(); s && s->fixed) s->utc = s->utc.Add(span);
}

void WallClock::Release() {
  if (State* s = S()) s->fixed = false;
}

std::string DateTime::ShortDatePattern(const std::string& language) {
  // Tests for a prefix, so longer names that begin with "Chinese" match too.
  if (language.rfind("Chinese", 0) == 0) return "yyyy/M/d";
  if (language == "Japanese") return "yyyy/MM/dd";
  if (language == "German" || language == "Russian") return "dd.MM.yyyy";
  static const char* const kDayFirst[] = {"French", "Spanish", "Italian", "Portuguese", "Vietnamese", "Indonesian"};
  for (const char* l : kDayFirst)
    if (language == l) return "dd/MM/yyyy";
  return "M/d/yyyy";
}

std::string DateTime::ToShortDateString() const { return Format(ShortDatePattern(Device::systemLanguage())); }

}  // namespace engine
