/*
 * Converts the archive to and from JSON text, tolerating damaged input on reading; entries are
 * written in the map's key order.
 */
#include "Runtime/CloudArchive/LocalHostCloudArchive.h"

#include <nlohmann/json.hpp>

namespace Kovrin {

LocalHostCloudArchive LocalHostCloudArchive::FromJson(const std::string& text) {
  LocalHostCloudArchive a;
  // With exceptions off, bad text yields a discarded value, which fails the object test below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return a;
  for (auto& [key, v] : j.items()) {
    if (!v.is_object()) continue;
    DataItem item;
    // An entry without its own Key takes the member name; a Version that is not an integer stays
    // 0.
    item.Key = v.value("Key", key);
    if (auto it = v.find("Version"); it != v.end() && it->is_number_integer()) item.Version = it->get<int64_t>();
    if (auto it = v.find("Content"); it != v.end() && it->is_string()) item.Content = it->get<std::string>();
    a.Data[key] = std::move(item);
  }
  return a;
}

std::string LocalHostCloudArchive::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [key, item] : Data) j[key] = {{"Key", item.Key}, {"Version", item.Version}, {"Content", item.Content}};
  return j.dump();
}

}  // namespace Kovrin
