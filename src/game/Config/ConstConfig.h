#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The numbered constants of the constant table "Config_SO/ConstConfig" (filled by SetData during the
// launch; a lookup before that loads the table itself). A missing key logs
// "not find const value,key=" + key and reads as the empty text (0 for the number getters).
class ConstConfig {
 public:
  static void SetData(std::string_view content);
  static std::string GetString(std::string_view key);
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::vector<int> GetIntArray(std::string_view key);
  // The value split on ';' with empty entries kept.
  static std::vector<std::string> GetStringArray(std::string_view key);
  // The value as a '/'-rows, ';'-cells grid; empty when the value has no row.
  static std::vector<std::vector<std::string>> GetStringArray2(std::string_view key);

  static const std::unordered_map<std::string, std::string>& config();

 private:
  struct State {
    bool set = false;
    std::unordered_map<std::string, std::string> config;
  };
  static State& S();
};
