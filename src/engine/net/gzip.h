#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// True when the bytes begin with the gzip magic number.
bool IsGzip(std::span<const uint8_t> data);

// Inflates gzip data (one or more members). Output beyond `maxOutput` bytes is refused, so a small
// hostile file cannot expand without bound. Nothing, with the reason in `error`, on bad data.
std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> data, size_t maxOutput,
                                           std::string* error = nullptr);

// Compresses to gzip (for tests and for writers of compressed files).
std::vector<uint8_t> Gzip(std::span<const uint8_t> data);

}  // namespace engine
