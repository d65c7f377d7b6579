#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small owner-only files of an installation (device id, store key).

// Writes `data` to a temporary file (mode 0600) in the target's folder, flushes it and renames it over
// `file`; the folder entry is flushed too. False, with `error` set, when a step fails (the old file stays).
bool WritePrivateFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error = nullptr);

// The whole content of `file`; nullopt (with `error` set) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Renames `file` to "<file>.<tag>-<UTC time>" (with "-2", "-3" ... when taken) and returns the new path;
// nullopt (with `error` set) when the rename fails.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string* error = nullptr);

}  // namespace engine
