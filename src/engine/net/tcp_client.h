#pragma once
#include <atomic>
#include <cstddef>
#include <string>

#include "engine/loop/task.h"

namespace engine {

struct TcpOptions {
  double connectTimeoutSeconds = 10;
  double readTimeoutSeconds = 10;  // from connection to the server's close
  size_t maxBytes = 64 * 1024;
};

struct TcpResult {
  bool ok = false;
  std::string data;   // everything the server sent before closing
  std::string error;  // empty when ok
  bool timedOut = false;
};

// A TCP client that connects, reads until the server closes the connection and returns what came
// (the daytime service and the like). Name lookup uses the system resolver.
class TcpClient {
 public:
  // Blocking; for workers. `abort` may be null.
  static TcpResult ReadToEnd(const std::string& host, int port, const TcpOptions& options,
                             const std::atomic<bool>* abort = nullptr);
  // On the engine's workers; the result arrives on the main thread.
  static Task<TcpResult> ReadToEndAsync(std::string host, int port, TcpOptions options = {});
};

}  // namespace engine
