/*
 * Keeps the constants as one map of texts and converts a value to the wanted type on each call.
 * The typed getters go through GetString, which loads the table on first use.
 */
#include "Config/ConstConfig.h"

#include "Config/ConfigManager.h"
#include "Config/KeyValueText.h"
#include "Config/NumParse.h"
#include "engine/device/log.h"

ConstConfig::State& ConstConfig::S() {
  static State state;
  return state;
}

void ConstConfig::SetData(std::string_view content) {
  State& s = S();
  s.config.clear();
  s.set = true;
  ReadKeyValueText(content, 4, "const config key repeat : ", s.config);
}

const std::unordered_map<std::string, std::string>& ConstConfig::config() {
  // InitConstConfig calls SetData even when the table is missing, so this load runs once at most.
  if (!S().set) ConfigManager::InitConstConfig();
  return S().config;
}

std::string ConstConfig::GetString(std::string_view key) {
  const auto& map = config();
  auto it = map.find(std::string(key));
  if (it == map.end()) {
    engine::Log::Error("not find const value,key=" + std::string(key));
    // A missing key reads as empty text, which the typed getters then pass to their parsers.
    return {};
  }
  return it->second;
}

int ConstConfig::GetInt(std::string_view key) { return NumParse::Int(GetString(key), false); }

float ConstConfig::GetFloat(std::string_view key) { return NumParse::Float(GetString(key), false); }

std::vector<int> ConstConfig::GetIntArray(std::string_view key) { return NumParse::IntArray(GetString(key)); }

std::vector<std::string> ConstConfig::GetStringArray(std::string_view key) {
  // False keeps empty entries, so positions hold: "a;;b" gives three texts, the middle one blank.
  return NumParse::Split(GetString(key), ';', false);
}

std::vector<std::vector<std::string>> ConstConfig::GetStringArray2(std::string_view key) {
  auto grid = NumParse::StringArray2(GetString(key));
  // A text that does not parse as a grid gives an empty one.
  return grid ? std::move(*grid) : std::vector<std::vector<std::string>>{};
}
