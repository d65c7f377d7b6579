/*
 * Turns a file or a block of bytes into hexadecimal MD5 text by feeding a private wrapper around
 * an OpenSSL digest context; whatever step fails ends in Fail, which throws.
 */
#include "View/Ranking/MD5Tool.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& cause) { throw std::runtime_error("获取MD5码错误:" + cause); }

class Digest {
 public:
  Digest() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) Fail("MD5 is not available");
  }
  void Update(const void* data, size_t size) {
    if (EVP_DigestUpdate(ctx_.get(), data, size) != 1) Fail("digest update failed");
  }
  // Finishing closes the context, so this is the last call on a Digest. Each byte gives two
  // digits, high half first: 0xAF yields 'a' (10), then 'f' (15).
  std::string Hex() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), out, &len) != 1) Fail("digest failed");
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned int i = 0; i < len; ++i) {
      s += hex[out[i] >> 4];
      s += hex[out[i] & 15];
    }
    return s;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

}  // namespace

std::string MD5Tool::GetMD5Hash(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) Fail("cannot open " + fileName);
  Digest d;
  std::vector<char> buf(64 * 1024);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read is usually short and ends the loop, yet its bytes still count: 100000 bytes
    // arrive as 65536, then 34464.
    if (in.gcount() > 0) d.Update(buf.data(), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) Fail("cannot read " + fileName);
  return d.Hex();
}

std::string MD5Tool::GetMD5Hash(std::span<const uint8_t> bytes) {
  Digest d;
  d.Update(bytes.data(), bytes.size());
  return d.Hex();
}
