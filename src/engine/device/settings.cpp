/*
 * Serves typed settings from one JSON object held as a service of the current engine. Getters look
 * up the key, check the JSON type and fall back to the caller's default, reporting a mismatch once
 * per key. Setters and Load replace values and forget the related warnings, so a new bad value is
 * reported again.
 */
#include "engine/device/settings.h"

#include <cmath>
#include <limits>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/loop/engine.h"

namespace engine {

Settings::State& Settings::S() { return Engine::Current()->Service<State>(); }

// The pointer leads into the stored JSON, so it must not be kept across a setter, Clear or Load.
const nlohmann::json* Settings::Find(std::string_view key) {
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

void Settings::WrongType(std::string_view key, const nlohmann::json& value, const char* expected) {
  auto& warned = S().warned;
  // Getters may run often; remembering the key keeps a single bad value from filling the log.
  if (warned.count(key)) return;
  warned.emplace(key);
  std::string shown = value.dump();
  // 77 characters plus the three dots keep the shown value at 80.
  if (shown.size() > 80) shown = shown.substr(0, 77) + "...";
  Log::Warning("settings: \"" + std::string(key) + "\" is " + shown + ", not " + expected + "; the default is used");
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find(key);
  if (v && v->is_string()) return v->get<std::string>();
  if (v) WrongType(key, *v, "a text");
  return std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  // A number written with a fraction, even 3.0, is a float in JSON terms and is refused here.
  if (!v->is_number_integer()) {
    WrongType(key, *v, "a whole number");
    return defaultValue;
  }
  // The parser stores non-negative integers as unsigned and negative ones as signed, while SetInt
  // stores signed. Each kind is compared in its own 64-bit type before narrowing: 3000000000 fails
  // the limit and falls through to the warning instead of wrapping.
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
  } else {
    auto i = v->get<int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  }
  WrongType(key, *v, "a whole number in the range of int");
  return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find(key);
  // Integers are accepted too, so 2 reads as 2.0f.
  if (v && v->is_number()) return v->get<float>();
  if (v) WrongType(key, *v, "a number");
  return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
  const auto* v = Find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  if (v) WrongType(key, *v, "true or false");
  return defaultValue;
}

bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

bool Settings::IsString(std::string_view key) {
  const auto* v = Find(key);
  return v && v->is_string();
}

void Settings::SetString(std::string_view key, std::string_view value) {
  S().values[std::string(key)] = value;
  // Lets a later wrong-type read of this key warn again.
  S().warned.erase(std::string(key));
}
void Settings::SetInt(std::string_view key, int value) {
  S().values[std::string(key)] = value;
  S().warned.erase(std::string(key));
}
void Settings::SetFloat(std::string_view key, float value) {
  S().values[std::string(key)] = value;
  S().warned.erase(std::string(key));
}
void Settings::SetBool(std::string_view key, bool value) {
  S().values[std::string(key)] = value;
  S().warned.erase(std::string(key));
}
void Settings::Clear() {
  S().values = nlohmann::json::object();
  S().warned.clear();
}

bool Settings::Load(const std::filesystem::path& file, std::string* error) {
  std::string why;
  auto text = ReadWholeFile(file, &why);
  if (!text) {
    if (error) *error = "settings: " + why;
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "settings: " + file.string() + " is not valid JSON";
    return false;
  }
  if (!parsed.is_object()) {
    if (error) *error = "settings: " + file.string() + " must hold a JSON object of named values";
    return false;
  }
  // Reached only after the read, the parse and the object check succeed, which is what leaves the
  // old settings intact on failure.
  S().values = std::move(parsed);
  S().warned.clear();
  return true;
}

}  // namespace engine
