/*
 * Finds the master key for encrypted preferences: a configured setting wins, then the key file,
 * then a new random key written to that file. A key that cannot be kept is not returned, because
 * values sealed with it would be lost at the next start.
 */
#include "engine/prefs/prefs_key.h"

#include <sodium.h>
#include <sys/stat.h>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/device/settings.h"

namespace engine {
namespace {

// Trailing line ends and spaces are dropped first, so the newline that LoadPrefsKey writes after
// the digits is accepted.
std::optional<SecureCodec::MasterKey> FromHex(std::string_view hex) {
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' ')) hex.remove_suffix(1);
  if (hex.size() != 2 * SecureCodec::kKeyBytes) return std::nullopt;
  SecureCodec::MasterKey key;
  size_t len = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium_hex2bin stops at the first character that is not a hex digit
  // without failing, so the length and end position are checked too.
  if (sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &len, &end) != 0 || len != key.size() ||
      end != hex.data() + hex.size())
    return std::nullopt;
  return key;
}

}  // namespace

std::optional<SecureCodec::MasterKey> LoadPrefsKey(const std::filesystem::path& dataDir, std::string* error) {
  if (sodium_init() < 0) {
    *error = "prefs: the crypto library failed to start";
    return std::nullopt;
  }
  // A malformed setting ends the search. Going on to the file would seal values with a different
  // key.
  if (Settings::Has(kPrefsKeySetting)) {
    if (auto key = FromHex(Settings::GetString(kPrefsKeySetting))) return key;
    *error = std::string("prefs: the setting \"") + kPrefsKeySetting + "\" must be " +
             std::to_string(2 * SecureCodec::kKeyBytes) + " hex digits";
    return std::nullopt;
  }

  std::filesystem::path file = dataDir / kPrefsKeyFile;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    std::string why;
    if (auto text = ReadWholeFile(file, &why)) {
      if (auto key = FromHex(*text)) {
        sodium_memzero(text->data(), text->size());
        struct stat st {};
        // The mask keeps the group and other bits: 0644 & 077 is 044, so the mode is tightened,
        // while 0600 gives 0.
        if (stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
          Log::Warning("prefs: " + file.string() + " was readable by others; made owner-only");
          chmod(file.c_str(), 0600);
        }
        return key;
      }
      why = "it does not hold a key";
    }
    // The entries sealed with a lost key cannot be read again; keep the file for a maintainer.
    std::string keepError;
    auto kept = KeepAside(file, "invalid", &keepError);
    // Without this return the code below would write a new key over the old file.
    if (!kept) {
      *error = "prefs: " + file.string() + ": " + why + "; " + keepError;
      return std::nullopt;
    }
    Log::Error("prefs: " + file.string() + ": " + why + "; kept as " + kept->string() +
               "; encrypted values stored before cannot be read");
  }

  // Reached when no key file was found or the bad one has been moved aside.
  SecureCodec::MasterKey key;
  randombytes_buf(key.data(), key.size());
  char hex[2 * SecureCodec::kKeyBytes + 1];
  sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
  std::string text = std::string(hex) + "\n";
  sodium_memzero(hex, sizeof hex);
  std::string why;
  bool ok = WritePrivateFileAtomic(file, text, &why);
  sodium_memzero(text.data(), text.size());
  // The text is wiped before this test, so both outcomes leave no hex copy in it.
  if (!ok) {
    *error = "prefs: the store key could not be kept: " + why;
    return std::nullopt;
  }
  return key;
}

}  // namespace engine
