/*
 * Turns resource paths into files on disk and reads them. Locate does the searching: it walks the
 * folders in order, and Exists, LoadText and LoadBytes all build on it. The folder list comes from
 * the current engine when one was set there, otherwise it is worked out afresh by Defaults on each
 * call. ReadWholeFile works on a plain file path and needs no engine.
 */
#include "engine/assets/resources.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

#include "engine/assets/asset_path.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::array<const char*, 3> kExtensions = {".json", ".txt", ".bytes"};

fs::path ExecutableFolder() {
  std::array<char, 4096> buf{};
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminator, so the string is built from the returned length.
  return fs::path(std::string(buf.data(), static_cast<size_t>(n))).parent_path();
}

bool IsFolder(const fs::path& p) {
  // The error_code overload does not throw; a path that cannot be examined simply counts as no
  // folder.
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::vector<fs::path> ResourceRoots::Defaults() {
  std::vector<fs::path> out;
  fs::path exe = ExecutableFolder();
  auto pick = [&](const char* setting, const fs::path& built, const fs::path& nextToExe) {
    // A setting wins without a check that its folder exists, while the other two choices must be
    // real folders. When none applies, nothing is added, so the list may hold fewer than two
    // entries.
    if (Engine::Current() && Settings::Has(setting)) {
      out.emplace_back(Settings::GetString(setting));
    } else if (IsFolder(built)) {
      out.push_back(built);
    } else if (IsFolder(nextToExe)) {
      out.push_back(nextToExe);
    }
  };
  pick("assetsDir", QUILL_ASSETS_DIR, exe / "assets");
  pick("generatedDir", QUILL_GENERATED_DIR, exe / "generated");
  return out;
}

std::vector<fs::path> Resources::Folders() {
  if (Engine* e = Engine::Current()) {
    const auto& folders = e->Service<ResourceRoots>().folders;
    // An empty list that was set still counts as set: no folder is searched and the defaults stay
    // out of play.
    if (folders) return *folders;
  }
  return ResourceRoots::Defaults();
}

void Resources::SetFolders(std::vector<fs::path> folders) {
  if (Engine* e = Engine::Current()) e->Service<ResourceRoots>().folders = std::move(folders);
}

std::optional<fs::path> Resources::Locate(std::string_view path) {
  if (!IsSafeRelativePath(path)) {
    Log::Error("resource path refused: \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  for (const fs::path& root : Folders()) {
    fs::path base = *JoinInside(root, path);
    if (IsFile(base)) return base;
    // All extensions are tried in one root before the next root is looked at, so a .bytes file in
    // the first root beats a .json file in the second.
    for (const char* ext : kExtensions) {
      fs::path candidate = base;
      // Appends rather than replaces, so "map.v2" is tried as "map.v2.json".
      candidate += ext;
      if (IsFile(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) { return Locate(path).has_value(); }

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // Read at the file's size, so the content (an asset kept while it is in use) holds just its bytes,
  // not the doubling buffer a stream grows.
  const std::streamoff size = in.tellg();
  if (size > 0) {
    std::string out(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(out.data(), size)) return std::nullopt;
    return out;
  }
  // No size to go by (an empty or a special file): read to the end.
  in.seekg(0);
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file yields an empty string, not nullopt: inserting nothing sets the fail bit of ss,
  // and only the input stream is tested here.
  if (in.bad()) return std::nullopt;
  std::string out = std::move(ss).str();
  out.shrink_to_fit();
  return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  auto text = ReadWholeFile(*file);
  // Only a file that was found but could not be read is logged here; a missing one returns nothing
  // quietly.
  if (!text) Log::Error("resource not readable: " + file->string());
  return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace engine
