/*
 * Reads and replaces small files through POSIX calls and can move one out of the way under a dated
 * name. Writing is delegated to TempFile, which owns the temporary until it is committed. Failures
 * become text built from errno.
 */
#include "engine/device/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/device/temp_file.h"

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool WritePrivateFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error) {
  // The steps stop at the first failure; the TempFile destructor then removes the temporary.
  std::optional<TempFile> temp = TempFile::Create(file, 0600, error);
  return temp && temp->Write(data, error) && temp->Commit(error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot open " + file.string());
    return std::nullopt;
  }
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is tried again.
      if (errno == EINTR) continue;
      // The message is built before close, which could change errno.
      Fail(error, "cannot read " + file.string());
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return out;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string* error) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = file.string() + "." + std::string(tag) + "-" + stamp;
  std::filesystem::path target = base;
  // symlink_status looks at the link itself, so a dangling symlink also counts as taken. If
  // "key.bad-20240102-030405" exists, the next name tried ends in "-2".
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target)); ++n)
    target = base + "-" + std::to_string(n);
  if (rename(file.c_str(), target.c_str()) != 0) {
    Fail(error, "cannot rename " + file.string() + " to " + target.string());
    return std::nullopt;
  }
  // Flushes the folder entry so the new name is likelier to survive a crash.
  SyncFolder(file.parent_path());
  return target;
}

}  // namespace engine
