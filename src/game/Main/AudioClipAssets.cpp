/*
 * Finds a built-in clip's file by resource path and decodes it, at once or on a task. Both loaders
 * do the lookup on the calling thread and share Decode.
 */
#include "Main/AudioClipAssets.h"

#include <filesystem>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/device/log.h"

namespace {
std::optional<std::filesystem::path> LocateClip(const std::string& path) {
  static const char* const kExtensions[] = {".wav", ".mp3", ".ogg"};
  // A dot need not mark a real extension: "v1.2" has ".2", so a failed exact lookup still goes on
  // to the suffixes.
  if (std::filesystem::path(path).has_extension())
    if (auto exact = engine::Resources::Locate(path)) return exact;
  for (const char* ext : kExtensions)
    if (auto file = engine::Resources::Locate(path + ext)) return file;
  return std::nullopt;
}

engine::AudioClipPtr Decode(const std::filesystem::path& file, const std::string& path) {
  std::string error;
  engine::AudioClipPtr clip = engine::AudioClip::LoadFile(file, &error);
  if (!clip) engine::Log::Error("audio resource " + path + ": " + error);
  return clip;
}
}  // namespace

engine::AudioClipPtr LoadResourceClip(const std::string& path) {
  auto file = LocateClip(path);
  return file ? Decode(*file, path) : nullptr;
}

engine::Task<engine::AudioClipPtr> LoadResourceClipAsync(const std::string& path) {
  auto file = LocateClip(path);  // the folders belong to the main thread's engine
  // The lambda copies file and path because the caller's string may be gone when it runs.
  return engine::Task<engine::AudioClipPtr>::Run(
      [file, path]() -> engine::AudioClipPtr { return file ? Decode(*file, path) : nullptr; });
}
