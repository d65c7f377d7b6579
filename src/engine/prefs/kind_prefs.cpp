/*
 * Typed preference calls for either kind of entry, with the kind fixed at compile time by K. Gets
 * and Sets go through the helpers of typed_access.h, while key checks, deletes and saves go
 * straight to Prefs::Store(). No state is kept here.
 */
#include "engine/prefs/kind_prefs.h"

#include "engine/prefs/typed_access.h"

namespace engine {

using namespace prefs_detail;

template <PrefsKind K>
int KindPrefs<K>::GetInt(std::string_view key, int defaultValue) {
  return Read<int>(K, key, defaultValue);
}
template <PrefsKind K>
bool KindPrefs<K>::SetInt(std::string_view key, int value) {
  return Write(K, key, value);
}
template <PrefsKind K>
float KindPrefs<K>::GetFloat(std::string_view key, float defaultValue) {
  return Read<float>(K, key, defaultValue);
}
template <PrefsKind K>
bool KindPrefs<K>::SetFloat(std::string_view key, float value) {
  return Write(K, key, value);
}
template <PrefsKind K>
std::string KindPrefs<K>::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(K, key, defaultValue);
}
template <PrefsKind K>
bool KindPrefs<K>::SetString(std::string_view key, std::string_view value) {
  // PrefValue holds an owning std::string, so the view is copied into one before it is written.
  return Write(K, key, std::string(value));
}
template <PrefsKind K>
bool KindPrefs<K>::GetBool(std::string_view key, bool defaultValue) {
  return ReadBool(K, key, defaultValue);
}
template <PrefsKind K>
bool KindPrefs<K>::SetBool(std::string_view key, bool value) {
  return Write(K, key, value ? 1 : 0);
}
template <PrefsKind K>
bool KindPrefs<K>::HasKey(std::string_view key) {
  return Prefs::Store().Has(K, key);
}
template <PrefsKind K>
bool KindPrefs<K>::DeleteKey(std::string_view key) {
  return Prefs::Store().Delete(K, key);
}
template <PrefsKind K>
bool KindPrefs<K>::DeleteAll() {
  return Prefs::Store().DeleteAll(K);
}
template <PrefsKind K>
bool KindPrefs<K>::Save() {
  // Takes no K: both kinds live in one database file, so a Save through either class flushes both.
  return Prefs::Store().Save();
}

// The member bodies are visible only in this file and the header declares these two instantiations
// extern, so a further kind needs its own line in both places to link.
template class KindPrefs<PrefsKind::Plain>;
template class KindPrefs<PrefsKind::Secure>;

}  // namespace engine
