#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A temporary file beside `file`, named ".<name>.<pid>.XXXXXX", that replaces `file` on Commit and is
// removed when it never does. Creating one first removes the temporaries of the same file that processes
// now gone left behind (a write killed half way); those of live processes may still be written.
class TempFile {
 public:
  static std::optional<TempFile> Create(const std::filesystem::path& file, mode_t mode, std::string* error = nullptr);
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&&) = delete;
  ~TempFile();

  const std::string& path() const { return temp_; }
  // All of `data` appended; false (with `error` set) on a write error.
  bool Write(std::string_view data, std::string* error = nullptr);
  // Flushed to disk and renamed over the file, then the folder entry flushed; false (with `error` set,
  // the temporary removed and the old file as it was) when a step fails.
  bool Commit(std::string* error = nullptr);

 private:
  TempFile(std::filesystem::path file, std::string temp, int fd)
      : file_(std::move(file)), temp_(std::move(temp)), fd_(fd) {}
  std::filesystem::path file_;
  std::string temp_;
  int fd_ = -1;
};

// True when `pid` names another process that has ended: what it left half-written may be removed.
bool ProcessGone(pid_t pid);

// Flushes a folder's entries (after a rename into it).
void SyncFolder(const std::filesystem::path& folder);

}  // namespace engine
