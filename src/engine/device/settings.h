#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The installation's settings: one JSON object of named values, read from the file given with
// `--settings` (see Device::Configure). Held per engine. A value of the wrong type reads as the default,
// with one warning per key that names the key, the value and the type expected.
class Settings {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static bool Has(std::string_view key);
  // For a setting that may be given as text or as a number.
  static bool IsString(std::string_view key);

  // Tests and tools.
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetBool(std::string_view key, bool value);
  static void Clear();

  // Replaces the settings with the JSON object in `file`. False, with `error` set, when the file cannot
  // be read or is not a JSON object; the settings are then unchanged.
  static bool Load(const std::filesystem::path& file, std::string* error = nullptr);

  struct State {
    nlohmann::json values = nlohmann::json::object();
    std::set<std::string, std::less<>> warned;  // keys whose wrong type was reported
  };

 private:
  static State& S();
  static const nlohmann::json* Find(std::string_view key);
  static void WrongType(std::string_view key, const nlohmann::json& value, const char* expected);
};

}  // namespace engine
