#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Kovrin {

// The entries of the local cloud save: key -> {Key, Version, Content}.
struct LocalHostCloudArchive {
  struct DataItem {
    std::string Key;
    int64_t Version = 0;
    std::string Content;
    bool operator==(const DataItem&) const = default;
  };
  std::map<std::string, DataItem> Data;

  // {"<key>": {"Key": ..., "Version": ..., "Content": ...}, ...}. Empty or unreadable text gives an
  // empty archive; an entry that is not such an object is left out.
  static LocalHostCloudArchive FromJson(const std::string& text);
  std::string ToJson() const;
};

}  // namespace Kovrin
