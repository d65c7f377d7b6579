#include "engine/device/settings.h"

#include <cmath>
#include <limits>

#include "engine/device/private_file.h"
#include "engine/loop/engine.h"

namespace engine {

Settings::State& Settings::S() { return Engine::Current()->Service<State>(); }

const nlohmann::json* Settings::Find(std::string_view key) {
  auto& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
  const auto* v = Find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
  }
  auto i = v->get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                      : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find(key);
  return v && v->is_number() ? v->get<float>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
  const auto* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

void Settings::SetString(std::string_view key, std::string_view value) { S().values[std::string(key)] = value; }
void Settings::SetInt(std::string_view key, int value) { S().values[std::string(key)] = value; }
void Settings::SetFloat(std::string_view key, float value) { S().values[std::string(key)] = value; }
void Settings::SetBool(std::string_view key, bool value) { S().values[std::string(key)] = value; }
void Settings::Clear() { S().values = nlohmann::json::object(); }

bool Settings::Load(const std::filesystem::path& file, std::string* error) {
  std::string why;
  auto text = ReadWholeFile(file, &why);
  if (!text) {
    if (error) *error = "settings: " + why;
    return false;
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "settings: " + file.string() + " is not valid JSON";
    return false;
  }
  if (!parsed.is_object()) {
    if (error) *error = "settings: " + file.string() + " must hold a JSON object of named values";
    return false;
  }
  S().values = std::move(parsed);
  return true;
}

}  // namespace engine
