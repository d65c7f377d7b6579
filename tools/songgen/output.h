#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace songgen {

// A temporary name beside `file` (same folder, so the final rename is atomic).
std::filesystem::path TempNameFor(const std::filesystem::path& file);
// Flushes the temporary file to disk and renames it over `file`; throws on failure.
void CommitTemp(const std::filesystem::path& tmp, const std::filesystem::path& file);
// Writes `bytes` to `file` through a temporary file and a rename; creates the folder.
void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

}  // namespace songgen
