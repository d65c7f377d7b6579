#pragma once
#include <string>
#include <string_view>

namespace engine {

// The encrypted preference store, in the same file as the plain store: the key of an entry is kept as a
// keyed hash and its value sealed with the installation's key. Same rules as PlayerPrefs.
class SecurePrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool SetString(std::string_view key, std::string_view value);
  static bool GetBool(std::string_view key, bool defaultValue = false);  // an int other than 0 is true
  static bool SetBool(std::string_view key, bool value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  // Deletes every encrypted entry (the plain store keeps its own).
  static bool DeleteAll();
  static bool Save();
};

}  // namespace engine
