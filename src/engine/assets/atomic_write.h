#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `data` to a temporary file in the target's folder, flushes it to disk and renames it over
// `file`, so a reader sees either the old or the new content. Creates missing parent folders.
// False (with `error` set) when any step fails; the old file is then left as it was.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error = nullptr);

}  // namespace engine
