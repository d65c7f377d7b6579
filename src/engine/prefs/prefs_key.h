#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/secure_codec.h"

namespace engine {

// The installation's key for the encrypted store: the setting "prefs_key" (64 hex digits) when it is
// set, otherwise the file "prefs.key" in the data folder, made at random on first use with owner-only
// permissions. nullopt, with `error` set, when the setting is malformed or the key cannot be kept.
std::optional<SecureCodec::MasterKey> LoadPrefsKey(const std::filesystem::path& dataDir, std::string* error);

constexpr const char* kPrefsKeySetting = "prefs_key";
constexpr const char* kPrefsKeyFile = "prefs.key";

}  // namespace engine
