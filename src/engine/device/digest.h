#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// MD5 (RFC 1321) of bytes as 32 hexadecimal digits.
std::string Md5Hex(std::string_view bytes, bool upperCase = false);
// MD5 of a file's bytes; nothing when the file cannot be read.
std::optional<std::string> Md5FileHex(const std::filesystem::path& file, bool upperCase = false);

}  // namespace engine
