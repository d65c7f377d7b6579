/*
 * Binds the shared preference store to the Secure kind, so callers never pass a kind themselves.
 * Typed values go through the Read and Write helpers, while presence, deletion and saving go
 * straight to the store.
 */
#include "engine/prefs/secure_prefs.h"

#include "engine/prefs/typed_access.h"

namespace engine {

using namespace prefs_detail;
namespace {
constexpr PrefsKind kKind = PrefsKind::Secure;
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(kKind, key, defaultValue); }
bool SecurePrefs::SetInt(std::string_view key, int value) { return Write(kKind, key, value); }
float SecurePrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(kKind, key, defaultValue); }
bool SecurePrefs::SetFloat(std::string_view key, float value) { return Write(kKind, key, value); }
// The default is a view and is copied into a new string only when it is the result.
std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(kKind, key, defaultValue);
}
bool SecurePrefs::SetString(std::string_view key, std::string_view value) {
  return Write(kKind, key, std::string(value));
}
bool SecurePrefs::GetBool(std::string_view key, bool defaultValue) { return ReadBool(kKind, key, defaultValue); }
// A bool is stored as the int 1 or 0, so GetInt can read it back, and GetBool takes a nonzero int
// as true.
bool SecurePrefs::SetBool(std::string_view key, bool value) { return Write(kKind, key, value ? 1 : 0); }
bool SecurePrefs::HasKey(std::string_view key) { return Prefs::Store().Has(kKind, key); }
bool SecurePrefs::DeleteKey(std::string_view key) { return Prefs::Store().Delete(kKind, key); }
bool SecurePrefs::DeleteAll() { return Prefs::Store().DeleteAll(kKind); }
// Takes no kind: the flush covers the plain entries too.
bool SecurePrefs::Save() { return Prefs::Store().Save(); }

}  // namespace engine
