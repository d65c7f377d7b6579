#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/pref_value.h"

namespace engine {

// Hides the encrypted entries of the store: a key name becomes a keyed hash (its row key) and the entry
// {key name, type, value} is sealed with XChaCha20-Poly1305, the row key as associated data, so a row
// cannot be read, changed or moved to another key without the installation's key.
class SecureCodec {
 public:
  static constexpr size_t kKeyBytes = 32;
  static constexpr size_t kHashBytes = 32;
  using MasterKey = std::array<unsigned char, kKeyBytes>;
  using Hash = std::array<unsigned char, kHashBytes>;

  SecureCodec() = default;
  explicit SecureCodec(const MasterKey& master);
  ~SecureCodec();
  SecureCodec(const SecureCodec&) = delete;
  SecureCodec& operator=(const SecureCodec&) = delete;
  SecureCodec& operator=(SecureCodec&& other) noexcept;

  Hash KeyHash(std::string_view name) const;
  // nonce || ciphertext of the entry.
  std::string Seal(const Hash& rowKey, std::string_view name, const PrefValue& value) const;

  struct Entry {
    std::string name;
    PrefValue value;
  };
  // nullopt when the blob was not sealed under this row key with this installation's key.
  std::optional<Entry> Open(const Hash& rowKey, std::string_view blob) const;

 private:
  std::array<unsigned char, kKeyBytes> hashKey_{};
  std::array<unsigned char, kKeyBytes> sealKey_{};
};

}  // namespace engine
