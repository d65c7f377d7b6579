#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Kovrin {

// An untyped value as the game hands it to the SDK (an analytics property, an element of a
// key/value list). Null is std::monostate.
using SdkValue = std::variant<std::monostate, bool, int32_t, int64_t, uint16_t, uint32_t, float, double, std::string>;

// Text form: "True"/"False" for bools, the shortest round-trip form of numbers, "" for null.
std::string ToText(const SdkValue& v);
bool IsNull(const SdkValue& v);
// The value as JSON: numbers stay numbers, null is null, bools are true/false, texts are texts.
nlohmann::ordered_json ToJsonValue(const SdkValue& v);

// The properties of an analytics event or user property: text keys in insertion order, each once.
class KVItems {
 public:
  using Entry = std::pair<std::string, SdkValue>;
  KVItems() = default;
  KVItems(std::initializer_list<Entry> entries);

  // Adds a new key; false (and nothing changes) when the key is already there.
  bool Add(std::string key, SdkValue value);
  // Adds or replaces.
  void Set(const std::string& key, SdkValue value);
  const SdkValue* Find(const std::string& key) const;
  bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
  // Room for n entries, so adding up to n later does not allocate.
  void Reserve(size_t n) { entries_.reserve(n); }
  size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// Turns an alternating key, value list into items: the element at an even index is the key (its
// text form), the next one the value; a null or empty key skips its pair, a last unpaired element
// is ignored.
KVItems KVItemsFromPairs(const std::vector<SdkValue>& list);

}  // namespace Kovrin
