#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Runtime/Sdk/KVItems.h"

namespace Kovrin {

// The SDK's JSON helpers over nlohmann::json (members in insertion order when written).
struct VoJson {
  // A member read by its text form: a text as it is, true/false as "True"/"False", numbers,
  // objects and arrays as their JSON; a missing or null member is nullopt.
  static std::optional<std::string> Text(const nlohmann::json& object, const std::string& key);
  static std::string Lower(std::string s);
  // The wire form of an analytics property: float, double, 64-, 32-bit and unsigned 16-/32-bit
  // numbers stay numbers; every other value goes as its text form; null goes as the number 1.
  static nlohmann::ordered_json TrackValue(const SdkValue& v);
  static nlohmann::ordered_json TrackObject(const KVItems& items);
};

// A text-keyed map of values written and read as one JSON object.
class VoJsonObject {
 public:
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  std::string ToJson() const { return values.dump(); }
  static VoJsonObject FromJson(const std::string& text);
};

}  // namespace Kovrin
