/*
 * Checks, writes, deletes and dates single cache files by path, without keeping state between
 * calls. Writing runs on a worker and reports through a task; the other calls work at once on the
 * caller's thread.
 */
#include "View/Music/SongCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/assets/atomic_write.h"
#include "engine/device/log.h"
#include "engine/loop/task.h"

namespace fs = std::filesystem;

bool SongCache::Exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string SongCache::SourceOf(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.string();
}

engine::Task<bool> SongCache::SaveAsync(const std::string& path, std::string bytes) {
  engine::Task<bool> written;
  engine::Task<std::string>::Run([path, bytes = std::move(bytes)] {
    std::string error;
    // An empty string means success to the continuation, so a failure without a message must be
    // given one.
    return engine::WriteFileAtomic(path, bytes, &error) ? std::string() : error.empty() ? "write failed" : error;
  }).ContinueWith([path, written](const std::string& error) {
    if (!error.empty()) engine::Log::Error("song cache: cannot write " + path + ": " + error);
    written.SetResult(error.empty());
  });
  return written;
}

void SongCache::Discard(const std::string& path, const std::string& why) {
  engine::Log::Warning("song cache: " + path + " deleted (" + why + ")");
  std::error_code ec;
  fs::remove(path, ec);
}

engine::DateTime SongCache::CreationTimeUtc(const std::string& path) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
    // stx_mask tells whether the file system really supplied a creation time.
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    return engine::DateTime::FromUnixSeconds(static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9);
  }
  // A file that cannot be queried gets the Unix epoch.
  return engine::DateTime::FromUnixSeconds(0);
}
