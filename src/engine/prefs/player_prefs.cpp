/*
 * The same typed calls as KindPrefs, bound to the plain entries: values pass through Read,
 * ReadBool and Write, and the rest goes to the shared Prefs::Store().
 */
#include "engine/prefs/player_prefs.h"

#include "engine/prefs/typed_access.h"

namespace engine {

using namespace prefs_detail;
namespace {
// Selects the entries that the calls below touch. Save does not pass it, since plain and encrypted
// entries share one file.
constexpr PrefsKind kKind = PrefsKind::Plain;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(kKind, key, defaultValue); }
bool PlayerPrefs::SetInt(std::string_view key, int value) { return Write(kKind, key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(kKind, key, defaultValue); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Write(kKind, key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(kKind, key, defaultValue);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return Write(kKind, key, std::string(value));
}
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) { return ReadBool(kKind, key, defaultValue); }
// A bool shares its key space and type with ints: after SetBool(key, true), GetInt(key) gives 1.
bool PlayerPrefs::SetBool(std::string_view key, bool value) { return Write(kKind, key, value ? 1 : 0); }
bool PlayerPrefs::HasKey(std::string_view key) { return Prefs::Store().Has(kKind, key); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Prefs::Store().Delete(kKind, key); }
// Removes the plain entries and leaves the encrypted ones in the same table.
bool PlayerPrefs::DeleteAll() { return Prefs::Store().DeleteAll(kKind); }
bool PlayerPrefs::Save() { return Prefs::Store().Save(); }

}  // namespace engine
