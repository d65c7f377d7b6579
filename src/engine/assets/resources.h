#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folders built-in resources are read from, searched in order. Per engine (a service); without a
// current engine the defaults are used.
struct ResourceRoots {
  std::optional<std::vector<std::filesystem::path>> folders;  // set by Resources::SetFolders

  // The setting "assetsDir", else the source tree's assets folder (QUILL_ASSETS_DIR), else an "assets"
  // folder next to the executable; then the setting "generatedDir", else the generated content
  // (QUILL_GENERATED_DIR), else "generated" next to the executable.
  static std::vector<std::filesystem::path> Defaults();
};

// Built-in resources by path. A path names a file below a root without its extension
// ("Config_SO/ConstConfig" finds Config_SO/ConstConfig.json, .txt or .bytes); a path that already
// names an existing file is taken as it is. Paths that would leave their root are refused.
class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  static bool Exists(std::string_view path);
  // The file a path resolves to, if any.
  static std::optional<std::filesystem::path> Locate(std::string_view path);

  // Replaces the folders of the current engine (settings "assetsDir" / "generatedDir", tests).
  static void SetFolders(std::vector<std::filesystem::path> folders);
  static std::vector<std::filesystem::path> Folders();
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
