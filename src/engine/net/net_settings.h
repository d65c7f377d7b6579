#pragma once
#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

// Limits every request falls back on. A request never waits without end.
struct NetSettings {
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 60;
  size_t maxBodyBytes = 64u << 20;
  size_t maxInflatedBytes = 64u << 20;
  int maxRedirects = 8;
};

// Per-engine state of the net layer: its settings and the abort flag raised when the engine quits,
// so transfers still running on the workers end promptly instead of holding up shutdown.
class NetService {
 public:
  NetService();
  NetSettings settings;
  std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
