/*
 * Converts untyped SDK values to text or JSON and keeps analytics properties in a vector, where a
 * linear search keeps the keys unique and in insertion order. KVItemsFromPairs joins the two:
 * ToText turns the key element into the name, and Set stores the value with its type unchanged.
 */
#include "Runtime/Sdk/KVItems.h"

#include <charconv>
#include <cmath>

namespace Kovrin {

namespace {
template <class F>
std::string FloatText(F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Formatted in F's own width, so 0.1f gives 0.1 and not the longer digits of its double; 64
  // bytes hold any shortest form.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string ToText(const SdkValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<T, bool>)
          return x ? "True" : "False";
        else if constexpr (std::is_same_v<T, std::string>)
          return x;
        else if constexpr (std::is_floating_point_v<T>)
          return FloatText(x);
        else
          return std::to_string(x);
      },
      v);
}

bool IsNull(const SdkValue& v) { return std::holds_alternative<std::monostate>(v); }

nlohmann::ordered_json ToJsonValue(const SdkValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else
          return x;
      },
      v);
}

// A key listed twice keeps its first position and takes the last value.
KVItems::KVItems(std::initializer_list<Entry> entries) {
  for (auto& e : entries) Set(e.first, e.second);
}

bool KVItems::Add(std::string key, SdkValue value) {
  if (ContainsKey(key)) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

void KVItems::Set(const std::string& key, SdkValue value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  entries_.emplace_back(key, std::move(value));
}

const SdkValue* KVItems::Find(const std::string& key) const {
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

KVItems KVItemsFromPairs(const std::vector<SdkValue>& list) {
  KVItems items;
  // Written as i + 1 < size because size() - 1 would wrap on an empty list; with five elements it
  // reads the pairs at 0 and 2 and drops element 4.
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    std::string key = ToText(list[i]);
    if (IsNull(list[i]) || key.empty()) continue;
    items.Set(key, list[i + 1]);
  }
  return items;
}

}  // namespace Kovrin
