#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/date_time.h"
#include "engine/loop/task.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

// Shared operations of the whole game: the shared UTC clock with its network time, calendar and week
// arithmetic, float and list helpers, file writes and small geometry.
class StaticUtlis {
 public:
  using DateTime = engine::DateTime;
  using TimeSpan = engine::TimeSpan;

  static constexpr float PRECISION = 0.001f;
  static constexpr float PRECISION_Min = 0.1f;

  // ---- the shared clock ----
  // The base time plus the engine's real time since start-up (whole milliseconds).
  static DateTime UtcNow();
  // Fetches the daytime service once and, on success, makes its time the base; true when it did.
  // Settings: "DaytimeHost" (default time.nist.gov), "DaytimePort" (13), and the connect and read
  // time-outs "DaytimeConnectTimeoutSeconds" and "DaytimeReadTimeoutSeconds" (5 s each).
  static engine::Task<bool> GetUtcTimeAsync();
  static void InitializeTime() { GetUtcTimeAsync(); }
  // The date and time of a daytime reply (17 characters from index 7, "yy-MM-dd HH:mm:ss", UTC).
  static std::optional<DateTime> ParseDaytimeReply(const std::string& reply);
  static std::string DaytimeHost();

  // ---- weeks (times of day are kept) ----
  static DateTime WeekKey(const DateTime& t);  // t + (1 - day of week) days
  static bool InSameWeek(const DateTime& baseTime, const DateTime& targetTime);
  static void GetWeekBeginAndEnd(const DateTime& now, DateTime& begin, DateTime& end);
  static int DifferenceOfWeeks(const DateTime& baseTime, const DateTime& beforeTime);

  // ---- days, timestamps and spans (device's local clock) ----
  static TimeSpan GetTimeUntilNextDay();
  static DateTime GetDateTimeForNextDayStart();
  static DateTime TimeStampToDateTime(int64_t timeStamp);
  static DateTime ZeroTimeStampDateTime() { return TimeStampToDateTime(0); }
  static int64_t DateTimeToTimeStamp(const DateTime& dateTime);
  static int64_t TimeStampNow();
  static int CalculateTimeSpanIntValue(const DateTime& from, const DateTime& to);
  static double CalculateTimeSpanDoubleValue(const DateTime& from, const DateTime& to);
  static float CalculateTimeSpanFloatValue(const DateTime& from, const DateTime& to);
  static bool IsSameDay(const DateTime& a, const DateTime& b);
  static int GetOnWeekOfYear(const DateTime& dateTime);
  // [minutes, seconds, milliseconds] of `time` seconds, in one buffer shared by every call.
  static const std::array<int, 3>& GetGradingTime(float time);

  // ---- numbers and lists ----
  static bool FloatIsZero(float num);
  static bool FloatIsZeroMin(float num);
  static int CalculateAllValueSum(const std::vector<int>& list);
  static float CalculateAllValueSum(const std::vector<float>& list);
  static std::vector<int> GetListOrderSum(const std::vector<int>& list);
  static int GetInsertionIndex(const std::vector<int>& list, int value);
  static int Max(const std::vector<int>& a);
  static int MIn(const std::vector<int>& a);
  static float Max(const std::vector<float>& a);
  static float Min(const std::vector<float>& a);
  static bool TryPow(float value, int pow, float& result);
  static float AngleTo360(float angle);
  static float AngleTo180(float angle);
  static bool IsMatch(const std::vector<int>& a, const std::vector<int>& b);
  static std::string ToLogString(const std::vector<int>& a);
  template <class S, class F>
  static auto ToList(const std::vector<S>& a, F selector) {
    std::vector<decltype(selector(a.front()))> out;
    out.reserve(a.size());
    for (const auto& s : a) out.push_back(selector(s));
    return out;
  }
  template <class T>
  static int IndexOf(const std::vector<T>& a, const T& item) {
    auto it = std::find(a.begin(), a.end(), item);
    return it == a.end() ? -1 : static_cast<int>(it - a.begin());
  }
  template <class E>
  static bool HasFlag(E t, int mask) {
    return (static_cast<int>(t) & ~mask) == 0;
  }
  // A point of the rectangle, x then y drawn from `random` (a fresh generator when null).
  static engine::Vector2 GetRandomPos(const engine::Rect& rect, std::mt19937* random = nullptr);

  // ---- files ----
  // Writes `bytes` as the file's whole content through a temporary file renamed over it (folders
  // are created). Runs on an I/O worker; false (and a log line) on failure.
  static engine::Task<bool> WriteByteToFile(const std::string& fileName, std::vector<uint8_t> bytes);
  static engine::Task<bool> WriteByteToFileLog(const std::string& fileName, std::vector<uint8_t> bytes);
  static engine::Task<bool> CopyFileToAsync(const std::string& from, const std::string& to, bool overWrite);

  // ---- geometry and transforms ----
  static float Vector2Angle(engine::Vector2 from, engine::Vector2 to);
  static float Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 axis);
  static bool IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
  static bool IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
  static float DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2);
  static void ResetTransform(engine::Transform* t);
  static void Reset(engine::Transform* t) { ResetTransform(t); }
  static std::vector<engine::Vector3> ScalePosition(engine::Vector3 center, float scale,
                                                    const std::vector<engine::Vector3>& points);
  static std::vector<engine::Vector3> ScalePositionFromCenter(float scale, const std::vector<engine::Vector3>& points);
  static std::vector<engine::Vector3> ScalePositionZ(engine::Vector3 center, float scale,
                                                     const std::vector<engine::Vector3>& points);
  static std::vector<engine::Vector3> ScalePositionZFromCenter(float scale, const std::vector<engine::Vector3>& points);
  static engine::Vector3 SetX(engine::Vector3 v, float value) { return {value, v.y, v.z}; }
  static engine::Vector3 SetY(engine::Vector3 v, float value) { return {v.x, value, v.z}; }
  static engine::Vector3 SetZ(engine::Vector3 v, float value) { return {v.x, v.y, value}; }
  static void TidyObjects(int column, float gap, const std::vector<engine::GameObject*>& objects);
  static void SetTag(engine::GameObject* obj, const std::string& tag);
  static void SetLayer(engine::GameObject* obj, int layer, const std::vector<engine::GameObject*>& ignore = {});

  // ---- object paths ----
  static std::string GetObjectFullPath(const engine::Transform* t);
  static std::string GetObjectHierarchyPath(const engine::Transform* t);
  static std::string GetUICompentPath(const engine::Transform* t, std::string tail);

 private:
  struct ClockState;
  static ClockState& Clock();
};
