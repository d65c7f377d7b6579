/*
 * Turns catalog JSON into a sorted map of entries and back. Parse gives up only when the outer
 * shape is wrong; a bad entry is logged and dropped while the rest stay. Key lookups use the map
 * directly, label lookups scan its entries.
 */
#include "engine/assets/catalog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_path.h"
#include "engine/device/log.h"

namespace engine {

std::optional<Catalog> Catalog::Parse(std::string_view json, std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which the next line tests first.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
    if (error) *error = "catalog is not a JSON object with \"entries\"";
    return std::nullopt;
  }
  Catalog out;
  for (auto& [key, value] : doc["entries"].items()) {
    // The types are checked before get, which throws on a mismatch.
    if (!IsSafeRelativePath(key) || !value.is_object() || !value.contains("file") || !value["file"].is_string()) {
      Log::Error("catalog entry refused: \"" + key + "\"");
      continue;
    }
    CatalogEntry entry{key, value["file"].get<std::string>(), {}};
    if (!IsSafeRelativePath(entry.file)) {
      Log::Error("catalog entry \"" + key + "\" names a file outside its folder: \"" + entry.file + "\"");
      continue;
    }
    bool ok = true;
    // Labels may be absent, but one bad label drops the whole entry.
    if (value.contains("labels")) {
      if (!value["labels"].is_array()) ok = false;
      for (auto& l : value["labels"]) {
        if (!l.is_string() || !IsSafeRelativePath(l.get<std::string>())) {
          ok = false;
          break;
        }
        entry.labels.push_back(l.get<std::string>());
      }
    }
    if (!ok) {
      Log::Error("catalog entry \"" + key + "\" has bad labels");
      continue;
    }
    out.entries_[key] = std::move(entry);
  }
  return out;
}

std::string Catalog::ToJson() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, e] : entries_) entries[key] = {{"file", e.file}, {"labels", e.labels}};
  return nlohmann::json{{"entries", entries}}.dump(1);
}

// The pointer stays good while the entry is in the map; a Put of the same key changes what it
// points to.
const CatalogEntry* Catalog::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalog::KeysForLabel(std::string_view label) const {
  std::vector<std::string> keys;
  // Keys come out sorted, as the map is.
  for (const auto& [key, e] : entries_)
    if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) keys.push_back(key);
  return keys;
}

// The key is read before the assignment moves the entry's strings away.
void Catalog::Put(CatalogEntry entry) { entries_[entry.key] = std::move(entry); }

}  // namespace engine
