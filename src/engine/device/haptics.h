#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class HapticPattern {
  ShortPulse,  // a tap confirmed
  Failure,     // a miss or a failed action
};

struct HapticRecord {
  HapticPattern pattern;
  int64_t frame;
};

// Vibration. The desktop has no vibration motor, so each request is only recorded (per engine);
// tests and the developer overlay read the record.
class Haptics {
 public:
  static void ShortPulse();
  static void Failure();
  static void Play(HapticPattern pattern);

  static const std::vector<HapticRecord>& Record();
  static void ClearRecord();

  // The record keeps the latest requests: at kMaxRecord the older half goes. Its room is taken up
  // front, so a request allocates nothing.
  static constexpr size_t kMaxRecord = 1000;
  Haptics() { record.reserve(kMaxRecord); }

  std::vector<HapticRecord> record;  // the engine service's state
};

}  // namespace engine
