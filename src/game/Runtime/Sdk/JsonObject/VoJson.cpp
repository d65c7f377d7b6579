/*
 * Turns JSON fields into text and SDK values into JSON for tracking.
 */
#include "Runtime/Sdk/JsonObject/VoJson.h"

namespace Kovrin {

std::optional<std::string> VoJson::Text(const nlohmann::json& object, const std::string& key) {
  auto it = object.find(key);
  // A missing key and a JSON null look the same to the caller.
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Capitalised, unlike JSON's own true and false.
  if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
  // Numbers and nested values become JSON text: 12 gives "12".
  return it->dump();
}

std::string VoJson::Lower(std::string s) {
  // The unsigned cast matters: a negative char is undefined behaviour in tolower.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

nlohmann::ordered_json VoJson::TrackValue(const SdkValue& v) {
  // A null is sent as the number 1, so its key stays in the object.
  if (IsNull(v)) return 1;
  if (std::holds_alternative<bool>(v) || std::holds_alternative<std::string>(v)) return ToText(v);
  return ToJsonValue(v);
}

nlohmann::ordered_json VoJson::TrackObject(const KVItems& items) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // A repeated key keeps its first position but takes the last value.
  for (auto& [k, v] : items) data[k] = TrackValue(v);
  return data;
}

VoJsonObject VoJsonObject::FromJson(const std::string& text) {
  VoJsonObject o;
  // With exceptions off, bad text yields a discarded value, which fails the object test and leaves
  // values at its default.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_object()) o.values = std::move(j);
  return o;
}

}  // namespace Kovrin
