/*
 * Replaces a file by writing a temporary beside it and renaming that over the target. The order is
 * Create, any number of Write calls, then one Commit. The object owns both the descriptor and the
 * temporary's name, and its destructor releases whichever it still holds. Create also clears
 * leftovers of ended processes, recognised by the process id in the name.
 */
#include "engine/device/temp_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Removes ".<name>.<pid>.XXXXXX" entries of `folder` whose process is gone.
void RemoveAbandoned(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = "." + name + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = entry.substr(prefix.size());  // "<pid>.XXXXXX"
    size_t dot = rest.find('.');
    // Requires a number, a dot and six characters, as in "123.abXY12". At most 9 digits are
    // accepted, so the value fits stol and a 32-bit pid_t.
    if (dot == 0 || dot == std::string::npos || dot > 9 || rest.size() - dot - 1 != 6) continue;
    // The first non-digit must be that dot, so names with other text in the pid's place are left
    // alone.
    if (rest.find_first_not_of("0123456789") != dot) continue;
    pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dot)));
    if (!ProcessGone(pid)) continue;
    // A separate error code keeps a failed removal from ending the directory walk.
    std::error_code removeError;
    std::filesystem::remove(it->path(), removeError);
  }
}

}  // namespace

std::optional<TempFile> TempFile::Create(const std::filesystem::path& file, mode_t mode, std::string* error) {
  const std::filesystem::path folder = file.parent_path();
  const std::string name = file.filename().string();
  RemoveAbandoned(folder, name);
  std::string temp = (folder / ("." + name + "." + std::to_string(getpid()) + ".XXXXXX")).string();
  // mkostemp replaces the X's inside temp itself, so afterwards it holds the real name.
  int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    Fail(error, "cannot create a temporary file beside " + file.string());
    return std::nullopt;
  }
  // fchmod sets the exact mode, unaffected by the umask.
  if (mode != 0600 && fchmod(fd, mode) != 0) {
    Fail(error, "cannot set the mode of " + temp);
    close(fd);
    unlink(temp.c_str());
    return std::nullopt;
  }
  return TempFile(file, std::move(temp), fd);
}

TempFile::TempFile(TempFile&& other) noexcept
    : file_(std::move(other.file_)), temp_(std::move(other.temp_)), fd_(other.fd_) {
  // The moved-from object must hold neither descriptor nor name, or its destructor would close and
  // delete the new owner's file.
  other.fd_ = -1;
  other.temp_.clear();
}

TempFile::~TempFile() {
  if (fd_ >= 0) close(fd_);
  if (!temp_.empty()) unlink(temp_.c_str());
}

bool TempFile::Write(std::string_view data, std::string* error) {
  if (fd_ < 0) return Fail(error, "cannot write " + temp_ + ", already closed");
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd_, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "cannot write " + temp_);
    }
    // write may take fewer bytes than asked; the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  return true;
}

bool TempFile::Commit(std::string* error) {
  if (fd_ < 0) return Fail(error, "cannot commit " + temp_ + ", already closed");
  const bool flushed = fsync(fd_) == 0;
  // Closes even when the flush failed; fd_ is then cleared so the destructor does not close it
  // again.
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!flushed || !closed) return Fail(error, "cannot flush " + temp_);
  // On failure temp_ keeps its name, so the destructor removes the temporary.
  if (rename(temp_.c_str(), file_.c_str()) != 0) return Fail(error, "cannot rename over " + file_.string());
  // The name now belongs to the target, so the destructor has nothing to unlink.
  temp_.clear();
  SyncFolder(file_.parent_path());
  return true;
}

// Signal 0 only probes for the process. Only ESRCH proves it gone; EPERM means it exists but may
// not be signalled. This process's own pid is never gone.
bool ProcessGone(pid_t pid) { return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH; }

void SyncFolder(const std::filesystem::path& folder) {
  // Best effort: a failure is not reported, since the rename has already taken place.
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace engine
