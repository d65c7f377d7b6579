#pragma once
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

  std::vector<HapticRecord> record;  // the engine service's state
};

}  // namespace engine
