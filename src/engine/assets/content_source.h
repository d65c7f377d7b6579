#pragma once
#include <atomic>
#include <string>
#include <string_view>

#include "engine/net/net_settings.h"

namespace engine {

// Reads one file of a content source: a folder path, a "file://" address or an "http://" /
// "https://" address. `relative` must be a safe relative path. Web addresses go through the net
// layer with `settings` (timeouts, largest body, inflated size) and stop early once `abort` is
// raised (may be null). `inflateGzip` asks for a gzip answer and inflates it; leave it off for files
// that are stored as they came. Blocking; called on a worker.
struct FetchResult {
  bool ok = false;
  std::string data;
  std::string error;
};
FetchResult FetchFromSource(std::string_view source, std::string_view relative, const NetSettings& settings,
                            const std::atomic<bool>* abort, bool inflateGzip = false);

}  // namespace engine
