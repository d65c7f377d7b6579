#pragma once
#include <string>
#include <string_view>

namespace engine {

// Reads one file of a content source: a folder path, a "file://" address or an "http://" /
// "https://" address. `relative` must be a safe relative path. Blocking; called on a worker.
struct FetchResult {
  bool ok = false;
  std::string data;
  std::string error;
};
FetchResult FetchFromSource(std::string_view source, std::string_view relative);

}  // namespace engine
