/*
 * Replaces files in one step: bytes go to a temporary neighbour, are synced to disk and only then
 * renamed over the target, so a reader sees the old or the new content.
 */
#include "output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace songgen {

std::filesystem::path TempNameFor(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  // The process id keeps two running processes from sharing a temporary file.
  return file.parent_path() / ("." + file.filename().string() + ".tmp" + std::to_string(::getpid()));
}

void CommitTemp(const std::filesystem::path& tmp, const std::filesystem::path& file) {
  int fd = ::open(tmp.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    std::filesystem::remove(tmp);
    throw std::runtime_error("cannot flush " + tmp.string());
  }
  ::close(fd);
  std::filesystem::rename(tmp, file);
}

void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path tmp = TempNameFor(file);
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + tmp.string());
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::filesystem::remove(tmp);
    throw std::runtime_error("cannot write " + tmp.string());
  }
  CommitTemp(tmp, file);
}

}  // namespace songgen
