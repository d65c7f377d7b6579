#include "engine/assets/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Temporary files are named ".<name>.<pid>.XXXXXX". One whose process is gone was left by a write that
// never finished (the program was killed) and is removed; one of a live process may still be written.
void RemoveAbandonedTemps(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = "." + name + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = entry.substr(prefix.size());  // "<pid>.XXXXXX"
    size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot > 9 || rest.size() - dot - 1 != 6) continue;
    if (rest.find_first_not_of("0123456789") != dot) continue;
    pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dot)));
    if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    std::filesystem::remove(it->path(), removeError);
  }
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error) {
  std::error_code ec;
  std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::string name = file.filename().string();
  RemoveAbandonedTemps(folder, name);
  std::string tmpl = (folder / ("." + name + "." + std::to_string(getpid()) + ".XXXXXX")).string();
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file in " + folder.string());
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      unlink(tmpl.c_str());
      return Fail(error, "cannot write " + tmpl);
    }
    done += static_cast<size_t>(n);
  }
  fchmod(fd, 0644);
  if (fsync(fd) != 0 || close(fd) != 0) {
    unlink(tmpl.c_str());
    return Fail(error, "cannot flush " + tmpl);
  }
  if (rename(tmpl.c_str(), file.c_str()) != 0) {
    unlink(tmpl.c_str());
    return Fail(error, "cannot rename over " + file.string());
  }
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace engine
