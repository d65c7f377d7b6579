#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// The words of the current language, from a word table "Config_SO/Word/<language>" (loaded by
// ConfigManager::InitWordConfig). A missing key logs "not find WordConfig ,key=" + key and reads as
// "null-" + key.
class WordConfig {
 public:
  static void SetData(std::string_view content);
  static std::string GetValue(std::string_view key);
  static const std::unordered_map<std::string, std::string>& config();

 private:
  static std::unordered_map<std::string, std::string>& Map();
};
