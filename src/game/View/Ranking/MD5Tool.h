#pragma once
#include <cstdint>
#include <span>
#include <string>

// MD5 digests as 32 lowercase hexadecimal digits. Any failure throws std::runtime_error whose
// message is "获取MD5码错误:" followed by the cause.
class MD5Tool {
 public:
  static std::string GetMD5Hash(const std::string& fileName);
  static std::string GetMD5Hash(std::span<const uint8_t> bytes);
};
