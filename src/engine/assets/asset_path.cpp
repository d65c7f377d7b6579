/*
 * Splits a path at each '/' and checks the pieces as text, without touching the disk; JoinInside
 * joins only what passes.
 */
#include "engine/assets/asset_path.h"

namespace engine {

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // The `<=` gives a trailing '/' one more, empty segment: "a/" reaches start 2 and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (char c : seg)
      if (c == '\\' || c == '\0' || c == ':') return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& root, std::string_view relative) {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  return root / std::filesystem::path(std::string(relative));
}

}  // namespace engine
