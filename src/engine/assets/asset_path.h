#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// True for a relative path made of plain segments: not empty, no leading '/', no '\\', no NUL,
// no "." or ".." segment and no empty segment. Such a path cannot leave the folder it is joined to.
bool IsSafeRelativePath(std::string_view path);

// `root` / `relative` when `relative` is safe; nothing otherwise.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& root, std::string_view relative);

}  // namespace engine
