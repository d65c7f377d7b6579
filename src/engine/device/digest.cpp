/*
 * Computes MD5 digests as hex text with OpenSSL. One context takes input in pieces and remembers
 * the first failure, so callers check nothing until the final Hex.
 */
#include "engine/device/digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace engine {

namespace {

struct Md5 {
  // The deleter frees the context on early returns too; a null context makes ok false before EVP
  // is touched.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1;
  void Update(const char* data, size_t n) { ok = ok && EVP_DigestUpdate(ctx.get(), data, n) == 1; }
  std::optional<std::string> Hex(bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return std::nullopt;
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
      // High nibble first: byte 0x3A gives "3a", or "3A" in upper case.
      out += digits[digest[i] >> 4];
      out += digits[digest[i] & 15];
    }
    return out;
  }
};

}  // namespace

std::string Md5Hex(std::string_view bytes, bool upperCase) {
  Md5 m;
  m.Update(bytes.data(), bytes.size());
  // An OpenSSL failure yields an empty string here, while the file version returns nullopt.
  return m.Hex(upperCase).value_or(std::string());
}

std::optional<std::string> Md5FileHex(const std::filesystem::path& file, bool upperCase) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Md5 m;
  char buf[64 * 1024];
  while (in) {
    // The last read usually falls short and sets the fail state, but gcount still tells how much
    // arrived: 70000 bytes come as 65536, then 4464.
    in.read(buf, sizeof buf);
    m.Update(buf, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return m.Hex(upperCase);
}

}  // namespace engine
