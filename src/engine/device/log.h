#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  int64_t frame;
};

// The engine log: stderr plus an in-memory ring the log viewer reads. Thread-safe.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static std::vector<LogEntry> Recent(size_t max = 500);
  static void Clear();
  // Tests: silence stderr (the ring still records).
  static void SetEcho(bool on);
  static void SetMinimumEchoLevel(LogLevel level);
  // True when some entry since the last Clear contains `needle`.
  static bool Contains(std::string_view needle);

 private:
  struct Ring {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
  };
  static Ring& R();
};

}  // namespace engine
