#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class PrefsKind { Plain, Secure };

// Typed access to one of the two preference stores: ints, floats and texts by key, each Set committed
// at once. Bools are stored as the ints 1 and 0. A read of a missing key, or of a key stored with
// another type, gives the default. Sets return true once the value is committed (a failure is logged).
template <PrefsKind K>
class KindPrefs {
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
  // Deletes every entry of this store (the other store keeps its own).
  static bool DeleteAll();
  // Every Set is already committed; Save also flushes the store to the disk.
  static bool Save();
};

extern template class KindPrefs<PrefsKind::Plain>;
extern template class KindPrefs<PrefsKind::Secure>;

}  // namespace engine
