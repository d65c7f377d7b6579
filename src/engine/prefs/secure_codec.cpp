/*
 * Derives two subkeys from one master key, one to hash key names and one to seal entries, then
 * turns an entry into an authenticated blob and back. The hash of a name serves as its row key,
 * and the same row key must be given to Seal and to Open because the authentication tag covers it.
 * Seal writes a fixed plaintext layout of format byte, type letter, name length, name and value,
 * and Open parses exactly that layout, so the two have to change together.
 */
#include "engine/prefs/secure_codec.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Feeds the derivation of both subkeys: with other bytes here, existing rows could be neither
// found by hash nor opened.
constexpr char kContext[crypto_kdf_CONTEXTBYTES] = {'q', 'm', 'p', 'r', 'e', 'f', 's', '1'};
constexpr unsigned char kFormat = 1;
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kHeader = 6;  // format, type, u32 name length

// Least significant byte first, whatever the host's byte order: 258 is written as 02 01 00 00.
// GetU32 is the inverse.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

SecureCodec::SecureCodec(const MasterKey& master) {
  static_assert(kKeyBytes == crypto_kdf_KEYBYTES && kKeyBytes == crypto_generichash_KEYBYTES &&
                kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
  // The subkey numbers 1 and 2 keep the hash key and the seal key independent of each other. Like
  // the context, they are fixed by the data already stored.
  crypto_kdf_derive_from_key(hashKey_.data(), hashKey_.size(), 1, kContext, master.data());
  crypto_kdf_derive_from_key(sealKey_.data(), sealKey_.size(), 2, kContext, master.data());
}

SecureCodec::~SecureCodec() {
  sodium_memzero(hashKey_.data(), hashKey_.size());
  sodium_memzero(sealKey_.data(), sealKey_.size());
}

SecureCodec& SecureCodec::operator=(SecureCodec&& other) noexcept {
  hashKey_ = other.hashKey_;
  sealKey_ = other.sealKey_;
  sodium_memzero(other.hashKey_.data(), other.hashKey_.size());
  sodium_memzero(other.sealKey_.data(), other.sealKey_.size());
  return *this;
}

SecureCodec::Hash SecureCodec::KeyHash(std::string_view name) const {
  Hash h;
  crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                     hashKey_.data(), hashKey_.size());
  return h;
}

std::string SecureCodec::Seal(const Hash& rowKey, std::string_view name, const PrefValue& value) const {
  std::string plain;
  plain.reserve(kHeader + name.size() + 16);
  plain.push_back(static_cast<char>(kFormat));
  plain.push_back(PrefTypeName(value)[0]);  // 'i', 'f', 's'
  PutU32(plain, static_cast<uint32_t>(name.size()));
  plain.append(name);
  if (auto* i = std::get_if<int>(&value)) {
    PutU32(plain, static_cast<uint32_t>(*i));
  } else if (auto* f = std::get_if<float>(&value)) {
    // The raw bits are kept, not a decimal text, so the float comes back exactly, negative zero
    // and NaN included.
    uint32_t bits;
    std::memcpy(&bits, f, 4);
    PutU32(plain, bits);
  } else {
    // A string has no length of its own: it runs to the end of the plaintext.
    plain.append(std::get<std::string>(value));
  }
  std::string out(kNonce + plain.size() + kTag, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // A new random nonce for each call, stored in front of the ciphertext. Sealing the same entry
  // twice therefore gives different blobs, and a nonce must not repeat under one key.
  randombytes_buf(o, kNonce);
  unsigned long long len = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(o + kNonce, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                                             plain.size(), rowKey.data(), rowKey.size(), nullptr, o, sealKey_.data());
  sodium_memzero(plain.data(), plain.size());
  return out;
}

std::optional<SecureCodec::Entry> SecureCodec::Open(const Hash& rowKey, std::string_view blob) const {
  // The smallest possible blob is 24 + 16 + 6 = 46 bytes. This check keeps the size subtractions
  // below from wrapping and makes the header bytes readable.
  if (blob.size() < kNonce + kTag + kHeader) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(blob.data());
  std::string plain(blob.size() - kNonce - kTag, '\0');
  auto* p = reinterpret_cast<unsigned char*>(plain.data());
  unsigned long long len = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(p, &len, nullptr, b + kNonce, blob.size() - kNonce, rowKey.data(),
                                                 rowKey.size(), b, sealKey_.data()) != 0)
    return std::nullopt;
  if (p[0] != kFormat) return std::nullopt;
  uint32_t nameLen = GetU32(p + 2);
  // Compared with the bytes left after the header, so a huge length cannot overflow a sum. With 15
  // plaintext bytes and a name of 5, the value starts at 11 and has 4 bytes, as an int or float
  // must.
  if (nameLen > plain.size() - kHeader) return std::nullopt;
  Entry e;
  e.name.assign(plain, kHeader, nameLen);
  size_t at = kHeader + nameLen;
  size_t rest = plain.size() - at;
  switch (p[1]) {
    case 'i':
      if (rest != 4) return std::nullopt;
      e.value = static_cast<int>(GetU32(p + at));
      break;
    case 'f': {
      if (rest != 4) return std::nullopt;
      uint32_t bits = GetU32(p + at);
      float f;
      std::memcpy(&f, &bits, 4);
      e.value = f;
      break;
    }
    case 's':
      e.value = plain.substr(at);
      break;
    default:
      return std::nullopt;
  }
  sodium_memzero(plain.data(), plain.size());
  return e;
}

}  // namespace engine
