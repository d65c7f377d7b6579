/*
 * Collects helpers for dates, numbers, files, geometry and scene objects around one piece of
 * shared state. That state, a ClockState held by the engine, carries the base time that UtcNow
 * reads and that GetUtcTimeAsync replaces when a daytime server's reply can be parsed. It also
 * holds the array that GetGradingTime returns by reference. The file helpers do their work in a
 * Task and report the outcome as a bool.
 */
#include "AdditionalFunctions/StaticUtlis.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>

#include "engine/assets/atomic_write.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/net/tcp_client.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// ---- the shared clock ----

struct StaticUtlis::ClockState {
  DateTime _utcStartTime = DateTime::UtcNow();  // first use: the device's UTC clock
  // Minutes, seconds and milliseconds of the last GetGradingTime call.
  std::array<int, 3> times{};
};

StaticUtlis::ClockState& StaticUtlis::Clock() { return engine::Engine::Current()->Service<ClockState>(); }

DateTime StaticUtlis::UtcNow() {
  float since = static_cast<float>(engine::Time::realtimeSinceStartup());
  return Clock()._utcStartTime.AddTicks(std::llround(static_cast<double>(since) * 1000.0) *
                                        TimeSpan::TicksPerMillisecond);
}

// Skips 7 characters and reads the next 17, hence the minimum length of 24. Digits, separators and
// ranges are all checked, so a reply in another layout gives nullopt instead of a wrong date.
std::optional<DateTime> StaticUtlis::ParseDaytimeReply(const std::string& reply) {
  if (reply.size() < 24) return std::nullopt;
  std::string s = reply.substr(7, 17);  // "yy-MM-dd HH:mm:ss"
  auto digits = [&](size_t at, int* v) {
    if (!std::isdigit(static_cast<unsigned char>(s[at])) || !std::isdigit(static_cast<unsigned char>(s[at + 1])))
      return false;
    *v = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
  };
  // These stay unset until the chain below succeeds; a failed part returns before any of them is
  // read.
  int yy, mo, d, h, mi, sec;
  if (!digits(0, &yy) || s[2] != '-' || !digits(3, &mo) || s[5] != '-' || !digits(6, &d) || s[8] != ' ' ||
      !digits(9, &h) || s[11] != ':' || !digits(12, &mi) || s[14] != ':' || !digits(15, &sec))
    return std::nullopt;
  int year = 2000 + yy;
  // The month is tested before DaysInMonth uses it. A leap second, written as 60, is refused too.
  if (mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(year, mo) || h > 23 || mi > 59 || sec > 59)
    return std::nullopt;
  return DateTime(year, mo, d, h, mi, sec, DateTimeKind::Utc);
}

std::string StaticUtlis::DaytimeHost() { return engine::Settings::GetString("DaytimeHost", "time.nist.gov"); }

// The task's result tells whether the base was replaced; a failed connection and an unreadable
// reply both give false.
engine::Task<bool> StaticUtlis::GetUtcTimeAsync() {
  Clock();  // the first use fixes the device base
  engine::TcpOptions options;
  options.connectTimeoutSeconds = engine::Settings::GetFloat("DaytimeConnectTimeoutSeconds", 5);
  options.readTimeoutSeconds = engine::Settings::GetFloat("DaytimeReadTimeoutSeconds", 5);
  options.maxBytes = 1024;
  // 13 is the standard port of the Daytime protocol.
  int port = engine::Settings::GetInt("DaytimePort", 13);
  engine::Task<bool> done;
  engine::TcpClient::ReadToEndAsync(DaytimeHost(), port, options).ContinueWith([done](const engine::TcpResult& r) {
    // Every failure leaves the base as it was, without a word: the device clock serves.
    std::optional<DateTime> time = r.ok ? ParseDaytimeReply(r.data) : std::nullopt;
    if (time) Clock()._utcStartTime = *time;
    done.SetResult(time.has_value());
  });
  return done;
}

// ---- weeks ----

DateTime StaticUtlis::WeekKey(const DateTime& t) { return t.AddDays(1 - t.DayOfWeek()); }

bool StaticUtlis::InSameWeek(const DateTime& baseTime, const DateTime& targetTime) {
  return WeekKey(baseTime) == WeekKey(targetTime);
}

void StaticUtlis::GetWeekBeginAndEnd(const DateTime& now, DateTime& begin, DateTime& end) {
  begin = WeekKey(now);
  end = begin.AddDays(6);
}

int StaticUtlis::DifferenceOfWeeks(const DateTime& baseTime, const DateTime& beforeTime) {
  if (InSameWeek(baseTime, beforeTime)) return 0;
  int64_t days = (baseTime.Date() - beforeTime.Date()).ticks / TimeSpan::TicksPerDay;
  if (days < 0) days = -days;
  // Rounds up to started weeks: 1 to 7 days give 1 and 8 days give 2. The sign was dropped above,
  // so the order of the two dates does not matter here.
  return static_cast<int>((days + 6) / 7);
}

// ---- days, timestamps and spans ----

DateTime StaticUtlis::GetDateTimeForNextDayStart() { return DateTime::Now().Date().AddDays(1); }

TimeSpan StaticUtlis::GetTimeUntilNextDay() {
  // Real time to the next local midnight, so a day with a clock change counts its true length.
  DateTime now = DateTime::UtcNow();
  DateTime midnight = now.ToLocalTime().Date().AddDays(1).ToUniversalTime();
  return midnight - now;
}

DateTime StaticUtlis::TimeStampToDateTime(int64_t timeStamp) {
  DateTime start = DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
  return start.AddTicks(timeStamp * TimeSpan::TicksPerSecond);
}

int64_t StaticUtlis::DateTimeToTimeStamp(const DateTime& dateTime) {
  DateTime utc = dateTime.ToUniversalTime();
  // Half a second before the epoch therefore gives 0, not -1.
  return (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;  // truncates toward zero
}

int64_t StaticUtlis::TimeStampNow() { return DateTimeToTimeStamp(DateTime::Now()); }

// Whole seconds with the fraction cut off, negative when to lies before from: -1.5 s gives -1.
int StaticUtlis::CalculateTimeSpanIntValue(const DateTime& from, const DateTime& to) {
  return static_cast<int>((to - from).ticks / TimeSpan::TicksPerSecond);
}
double StaticUtlis::CalculateTimeSpanDoubleValue(const DateTime& from, const DateTime& to) {
  return (to - from).TotalSeconds();
}
float StaticUtlis::CalculateTimeSpanFloatValue(const DateTime& from, const DateTime& to) {
  return static_cast<float>((to - from).TotalSeconds());
}

// Compares the calendar fields as they stand, without converting between UTC and local time, so
// both dates should be of the same kind.
bool StaticUtlis::IsSameDay(const DateTime& a, const DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

int StaticUtlis::GetOnWeekOfYear(const DateTime& dateTime) {
  // Weeks start on Monday; week 1 holds 1 January.
  int jan1 = DateTime(dateTime.Year(), 1, 1).DayOfWeek();
  // With 1 January on a Wednesday (3), before is 2: 5 January gives (4 + 2) / 7 + 1 = 1, and
  // Monday the 6th gives (5 + 2) / 7 + 1 = 2. The + 6 turns Sunday's 0 into 6, the last day of the
  // week.
  int before = (jan1 + 6) % 7;  // days of week 1 that lie in the old year
  return (dateTime.DayOfYear() - 1 + before) / 7 + 1;
}

// Splits seconds into minutes, seconds and milliseconds: 75.25 gives 1, 15 and 250. The reference
// points at the shared array, so copy the values if they must outlast the next call.
const std::array<int, 3>& StaticUtlis::GetGradingTime(float time) {
  auto& t = Clock().times;
  t[0] = time > 60 ? static_cast<int>(time / 60) : 0;
  float rest = time - t[0] * 60.f;
  t[1] = static_cast<int>(rest);
  t[2] = static_cast<int>((rest - t[1]) * 1000) % 1000;
  return t;
}

// ---- numbers and lists ----

bool StaticUtlis::FloatIsZero(float num) { return std::fabs(num) < PRECISION; }
// A value exactly at the limit counts as zero here, while FloatIsZero leaves its limit out.
bool StaticUtlis::FloatIsZeroMin(float num) { return std::fabs(num) <= PRECISION_Min; }

int StaticUtlis::CalculateAllValueSum(const std::vector<int>& list) {
  // Unsigned, because overflow of a signed int would be undefined behaviour.
  uint32_t sum = 0;  // wraps like 32-bit arithmetic
  for (int v : list) sum += static_cast<uint32_t>(v);
  return static_cast<int>(sum);
}

float StaticUtlis::CalculateAllValueSum(const std::vector<float>& list) {
  float sum = 0;
  for (float v : list) sum += v;
  return sum;
}

// Running totals, one for each element: {2, 3, 5} gives {2, 5, 10}. They wrap on overflow as
// CalculateAllValueSum does.
std::vector<int> StaticUtlis::GetListOrderSum(const std::vector<int>& list) {
  std::vector<int> out;
  out.reserve(list.size());
  uint32_t sum = 0;
  for (int v : list) {
    sum += static_cast<uint32_t>(v);
    out.push_back(static_cast<int>(sum));
  }
  return out;
}

// Expects an ascending list and gives the place before any equal values: in {10, 20, 20, 30}, 20
// gives 1, 25 gives 3 and 31 gives 4, the list's size.
int StaticUtlis::GetInsertionIndex(const std::vector<int>& list, int value) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] >= value) return static_cast<int>(i);
  return static_cast<int>(list.size());
}

// The list must not be empty, here and in the three methods below: the algorithm then returns
// end(), which must not be dereferenced.
int StaticUtlis::Max(const std::vector<int>& a) { return *std::max_element(a.begin(), a.end()); }
int StaticUtlis::MIn(const std::vector<int>& a) { return *std::min_element(a.begin(), a.end()); }
float StaticUtlis::Max(const std::vector<float>& a) { return *std::max_element(a.begin(), a.end()); }
float StaticUtlis::Min(const std::vector<float>& a) { return *std::min_element(a.begin(), a.end()); }

// False when the power does not fit a float, as with 10 to the 39th, or when 0 is raised to a
// negative power. result is overwritten in either case.
bool StaticUtlis::TryPow(float value, int pow, float& result) {
  result = static_cast<float>(std::pow(value, pow));
  return !std::isinf(result);
}

// fmod keeps the sign of its input, so -450 first becomes -90 and then 270.
float StaticUtlis::AngleTo360(float angle) {
  float r = std::fmod(angle, 360.f);
  return r < 0 ? r + 360.f : r;
}

// After fmod one turn is enough to reach the range: 270 becomes -90 and -190 becomes 170. Both 180
// and -180 stay as they are.
float StaticUtlis::AngleTo180(float angle) {
  float r = std::fmod(angle, 360.f);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

bool StaticUtlis::IsMatch(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

std::string StaticUtlis::ToLogString(const std::vector<int>& a) {
  std::string out;
  for (int v : a) out += std::to_string(v) + "\t";
  return out;
}

// A generator passed in is advanced by the draws, x before y, so the same seed repeats the same
// points. With null, a freshly seeded local one is used.
engine::Vector2 StaticUtlis::GetRandomPos(const engine::Rect& rect, std::mt19937* random) {
  std::mt19937 local(std::random_device{}());
  std::mt19937& rng = random ? *random : local;
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  float r1 = unit(rng);
  float r2 = unit(rng);
  return {rect.x + rect.width * r1, rect.y + rect.height * r2};
}

// ---- files ----

namespace {

// Shared by both WriteByteToFile variants. The bytes are moved into the job, so they live as long
// as it needs them, and the job's text result is turned into a bool in the continuation.
engine::Task<bool> WriteWhole(const std::string& fileName, std::vector<uint8_t> bytes, bool logSuccess) {
  auto task = engine::Task<std::string>::Run([fileName, bytes = std::move(bytes)]() -> std::string {
    std::string error;
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (engine::WriteFileAtomic(fileName, data, &error)) return {};
    // An empty text means success to the continuation, so a failure without a message needs a
    // substitute.
    return error.empty() ? std::string("write failed") : error;
  });
  engine::Task<bool> done;
  task.ContinueWith([done, fileName, logSuccess](const std::string& error) {
    if (!error.empty()) {
      engine::Log::Error("WriteByteToFile failed: " + fileName + ": " + error);
      done.SetResult(false);
      return;
    }
    if (logSuccess) engine::Log::Info("WriteByteToFile Success");
    done.SetResult(true);
  });
  return done;
}

}  // namespace

engine::Task<bool> StaticUtlis::WriteByteToFile(const std::string& fileName, std::vector<uint8_t> bytes) {
  return WriteWhole(fileName, std::move(bytes), false);
}

engine::Task<bool> StaticUtlis::WriteByteToFileLog(const std::string& fileName, std::vector<uint8_t> bytes) {
  return WriteWhole(fileName, std::move(bytes), true);
}

// The source is opened before the target is looked at, so a missing source gives false even if the
// target exists. An existing target with overWrite off counts as success and is left untouched.
// The whole file is held in memory before it is written.
engine::Task<bool> StaticUtlis::CopyFileToAsync(const std::string& from, const std::string& to, bool overWrite) {
  return engine::Task<bool>::Run([from, to, overWrite]() -> bool {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    if (!overWrite && std::filesystem::exists(to, ec)) return true;
    std::ostringstream buf;
    buf << in.rdbuf();
    // Tests the source stream only: an empty file sets the fail bit on buf, not on in, and is
    // still copied.
    if (in.bad()) return false;
    return engine::WriteFileAtomic(to, buf.str());
  });
}

// ---- geometry and transforms ----

float StaticUtlis::Vector2Angle(engine::Vector2 from, engine::Vector2 to) {
  float lengths = from.Length() * to.Length();
  // A vector of no length has no direction; this also avoids dividing by zero.
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, for which acos would give NaN.
  float dot = engine::Mathf::Clamp((from.x * to.x + from.y * to.y) / lengths, -1.f, 1.f);
  float angle = std::acos(dot) * 180.f / engine::Mathf::PI;
  // Clockwise is positive with y up: from (0, 1) to (1, 0) the cross product is -1 and the result
  // +90. Opposite vectors give +180.
  return from.x * to.y - from.y * to.x > 0 ? -angle : angle;
}

// Signed angle in degrees about axis, with the opposite sense to Vector2Angle: (1, 0, 0) to (0, 1,
// 0) about (0, 0, 1) gives +90. The axis should have length 1, since it scales s but not c; the
// lengths of from and to scale both and cancel out.
float StaticUtlis::Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 axis) {
  engine::Vector3 cross{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z, from.x * to.y - from.y * to.x};
  float s = axis.x * cross.x + axis.y * cross.y + axis.z * cross.z;
  float c = from.x * to.x + from.y * to.y + from.z * to.z;
  return std::atan2(s, c) * 57.29578f;
}

// Compares barycentric weights, scaled by twice the area, so no division is needed. For (0, 0),
// (4, 0), (0, 4) the area is 8: point (1, 1) gives s = t = 4 and 8 < 16, inside; (2, 2) gives 16 <
// 16, so an edge is outside. A triangle without area contains nothing.
bool StaticUtlis::IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
  float area = 0.5f * (-p1.y * p2.x + p0.y * (-p1.x + p2.x) + p0.x * (p1.y - p2.y) + p1.x * p2.y);
  // The area is negative for one winding of the corners; multiplying by its sign makes the tests
  // work for both.
  float sign = area < 0 ? -1.f : 1.f;
  float s = (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y) * sign;
  float t = (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y) * sign;
  return s > 0 && t > 0 && (s + t) < 2 * area * sign;
}

// Heights are ignored: z takes the place of the 2D y.
bool StaticUtlis::IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
  return IsInTriangle2D({p.x, p.z}, {p0.x, p0.z}, {p1.x, p1.z}, {p2.x, p2.z});
}

float StaticUtlis::DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2) {
  float dx = p1.x - p2.x, dz = p1.z - p2.z;
  return std::sqrt(dx * dx + dz * dz);
}

void StaticUtlis::ResetTransform(engine::Transform* t) {
  if (!t) return;
  t->set_localPosition({0, 0, 0});
  t->set_localEulerAngles({0, 0, 0});
  t->set_localScale({1, 1, 1});
}

namespace {
engine::Vector3 Average(const std::vector<engine::Vector3>& points) {
  engine::Vector3 sum;
  for (auto& p : points) sum += p;
  // An empty list would otherwise divide by zero.
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}
}  // namespace

// Each result is the scaled offset from center: with center (1, 0, 0) and scale 2, the point (3,
// 0, 0) gives (4, 0, 0).
std::vector<engine::Vector3> StaticUtlis::ScalePosition(engine::Vector3 center, float scale,
                                                        const std::vector<engine::Vector3>& points) {
  std::vector<engine::Vector3> out;
  out.reserve(points.size());
  for (auto& p : points) out.push_back((p - center) * scale);
  return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionFromCenter(float scale,
                                                                  const std::vector<engine::Vector3>& points) {
  return ScalePosition(Average(points), scale, points);
}

// Only z becomes a scaled offset from center.z; x and y are passed through.
std::vector<engine::Vector3> StaticUtlis::ScalePositionZ(engine::Vector3 center, float scale,
                                                         const std::vector<engine::Vector3>& points) {
  std::vector<engine::Vector3> out;
  out.reserve(points.size());
  for (auto& p : points) out.push_back({p.x, p.y, (p.z - center.z) * scale});
  return out;
}

std::vector<engine::Vector3> StaticUtlis::ScalePositionZFromCenter(float scale,
                                                                   const std::vector<engine::Vector3>& points) {
  return ScalePositionZ(Average(points), scale, points);
}

// Lays objects out in world space at y = 0. Column 0 makes a line along z, -1 a line along
// negative x, and a positive number fills that many places along z before stepping in x: with
// column 3 and gap 2, index 4 lands at (2, 0, 2).
void StaticUtlis::TidyObjects(int column, float gap, const std::vector<engine::GameObject*>& objects) {
  for (size_t n = 0; n < objects.size(); ++n) {
    // A null entry still uses up its index, so its place stays free.
    if (!objects[n]) continue;
    // Signed, so that -i below is a negative number and not a wrapped size_t.
    int i = static_cast<int>(n);
    float x, z;
    if (column == 0) {
      x = 0;
      z = static_cast<float>(i);
    } else if (column == -1) {
      x = static_cast<float>(-i);
      z = 0;
    } else {
      x = static_cast<float>(i / column);
      z = static_cast<float>(i % column);
    }
    objects[n]->transform()->set_position(engine::Vector3(x, 0, z) * gap);
  }
}

void StaticUtlis::SetTag(engine::GameObject* obj, const std::string& tag) {
  if (obj) obj->tag = tag;
}

// Sets the layer on obj and its descendants. An ignored child is skipped together with everything
// below it.
void StaticUtlis::SetLayer(engine::GameObject* obj, int layer, const std::vector<engine::GameObject*>& ignore) {
  if (!obj) return;
  obj->layer = layer;
  for (engine::Transform* child : obj->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (std::find(ignore.begin(), ignore.end(), go) != ignore.end()) continue;
    // The empty list means that ignore is matched against the direct children of the first object
    // only.
    SetLayer(go, layer, {});
  }
}

// ---- object paths ----

std::string StaticUtlis::GetObjectFullPath(const engine::Transform* t) {
  if (!t) return {};
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}

// Like GetObjectFullPath but without the topmost object: Root/Panel/Button gives "Panel/Button",
// and a root itself gives an empty text.
std::string StaticUtlis::GetObjectHierarchyPath(const engine::Transform* t) {
  if (!t || !t->parent()) return {};
  std::string path = t->gameObject()->name();
  for (const engine::Transform* p = t->parent(); p && p->parent(); p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// Puts parent names in front of tail until the two topmost levels are all that is left out. For E
// in A/B/C/D/E with tail "E", the steps give "D/E" and then "C/D/E", where C has two ancestors and
// the loop ends. The name of t is not added, so tail has to bring it; with fewer than three
// ancestors, or null, tail comes back unchanged.
std::string StaticUtlis::GetUICompentPath(const engine::Transform* t, std::string tail) {
  auto ancestors = [](const engine::Transform* x) {
    int n = 0;
    for (const engine::Transform* p = x->parent(); p; p = p->parent()) ++n;
    return n;
  };
  const engine::Transform* cur = t;
  while (cur && ancestors(cur) >= 3) {
    cur = cur->parent();
    tail = cur->gameObject()->name() + "/" + tail;
  }
  return tail;
}
