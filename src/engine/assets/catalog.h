#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One addressable asset: its key, the file that holds it (relative to the catalog's folder) and the
// labels it belongs to.
struct CatalogEntry {
  std::string key;
  std::string file;
  std::vector<std::string> labels;
};

// An addressable catalog: key -> file, label -> set of keys. Its JSON form is
//   {"entries": {"<key>": {"file": "<relative path>", "labels": ["<label>", ...]}, ...}}
// Keys, files and labels must be safe relative paths (they never leave the catalog's folder);
// entries that are not are dropped with a logged error.
class Catalog {
 public:
  static std::optional<Catalog> Parse(std::string_view json, std::string* error = nullptr);
  std::string ToJson() const;

  const CatalogEntry* Find(std::string_view key) const;
  std::vector<std::string> KeysForLabel(std::string_view label) const;
  // Adds or replaces the entry of its key.
  void Put(CatalogEntry entry);
  const std::map<std::string, CatalogEntry, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, CatalogEntry, std::less<>> entries_;
};

}  // namespace engine
