#pragma once
#include <string>
#include <string_view>

#include "engine/device/date_time.h"
#include "engine/loop/task.h"

// The files of the song download cache ("/Download/fm/", "/Download/bgm/", "/Download/json/" under
// the data folder).
struct SongCache {
  static bool Exists(const std::string& path);
  // The address a cache file is read from: its absolute path (the web loader reads it as a file).
  static std::string SourceOf(const std::string& path);
  // Starts writing `bytes` to `path` on a worker: a temporary file in the same folder, flushed and
  // renamed over `path` once complete. A failed write is logged; the task tells when the write is over.
  static engine::Task<bool> SaveAsync(const std::string& path, std::string bytes);
  // Deletes a cache file that could not be loaded, so the next load fetches it again.
  static void Discard(const std::string& path, const std::string& why);
  // The file's creation time (UTC); its last change where the file system keeps no creation time.
  static engine::DateTime CreationTimeUtc(const std::string& path);
};
