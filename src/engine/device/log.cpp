/*
 * Keeps recent log entries in a ring shared by the process and echoes them to stderr. Writers and
 * readers meet on the ring's mutex, which is held for the whole of each operation. Echo settings
 * affect stderr alone, so muted entries can still be read back.
 */
#include "engine/device/log.h"

#include <cstdio>

#include "engine/loop/engine.h"

namespace engine {

namespace {
constexpr size_t kRingSize = 2000;
const char* Tag(LogLevel l) { return l == LogLevel::Error ? "error" : l == LogLevel::Warning ? "warning" : "info"; }
}  // namespace

// The log is process-wide by nature (stderr is); the ring only mirrors it.
Log::Ring& Log::R() {
  // A function-local static is built once, on first use, even when threads race to it.
  static Ring ring;
  return ring;
}

void Log::Write(LogLevel level, std::string_view text) {
  Ring& r = R();
  int64_t frame = 0;
  std::lock_guard<std::mutex> lock(r.mutex);
  // Without a current engine the entry is stamped with frame 0.
  if (Engine* e = Engine::Current()) frame = e->time().frameCount;
  r.entries.push_back({level, std::string(text), frame});
  if (r.entries.size() > kRingSize) r.entries.pop_front();
  // A string_view need not end in a null byte, hence the explicit length.
  if (r.echo && level >= r.minEcho) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogEntry> Log::Recent(size_t max) {
  Ring& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  size_t n = std::min(max, r.entries.size());
  // Copies the newest n, oldest of them first, so the caller can read them after the lock is
  // released.
  return {r.entries.end() - static_cast<long>(n), r.entries.end()};
}

void Log::Clear() {
  Ring& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.entries.clear();
}

void Log::SetEcho(bool on) {
  Ring& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.echo = on;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
  Ring& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.minEcho = level;
}

bool Log::Contains(std::string_view needle) {
  Ring& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto& e : r.entries)
    if (e.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine
