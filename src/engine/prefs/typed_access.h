/*
 * Fetches a value from the current store and hands it out only if its stored type matches the one
 * asked for, with the caller's default otherwise.
 */
#pragma once
// Typed reads and writes shared by PlayerPrefs and SecurePrefs.
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"

namespace engine::prefs_detail {

// D may differ from T, as with a string_view default for a std::string result. No conversion
// between stored types happens: a float read as int gives the default.
template <class T, class D>
T Read(PrefsKind kind, std::string_view key, D defaultValue) {
  auto v = Prefs::Store().Get(kind, key);
  if (v)
    if (const T* t = std::get_if<T>(&*v)) return *t;
  return T(defaultValue);
}

inline bool ReadBool(PrefsKind kind, std::string_view key, bool defaultValue) {
  auto v = Prefs::Store().Get(kind, key);
  if (v)
    if (const int* i = std::get_if<int>(&*v)) return *i != 0;
  return defaultValue;
}

inline bool Write(PrefsKind kind, std::string_view key, PrefValue value) {
  return Prefs::Store().Set(kind, key, value);
}

}  // namespace engine::prefs_detail
