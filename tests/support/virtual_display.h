#pragma once
// A virtual X display for the window tests: an Xvfb server on a display number of its own choosing,
// and a scoped environment variable. The tests skip where Xvfb is not installed.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace xtest {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// An Xvfb server on a display number of its own choosing; ready once it has written that number.
class VirtualDisplay {
 public:
  bool Start(std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) return Fail(error, "no pipe");
    pid_ = fork();
    if (pid_ < 0) return Fail(error, "no fork");
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The server writes its display number once it accepts clients (a bounded wait, no sleeping).
    while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
      char buf[16];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return Fail(error, "Xvfb did not start");
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  static bool Fail(std::string* error, const char* why) {
    *error = why;
    return false;
  }
  pid_t pid_ = -1;
  std::string name_;
};

// The window tests' display: an Xvfb server, DISPLAY pointing at it, SDL drawing through X11 and playing
// on the frame-clocked null audio device; the environment is put back, then the server stopped, at the
// end of the scope (so it must outlive the program's window).
class WindowSession {
 public:
  bool Start(std::string* error) {
    if (!x_.Start(error)) return false;
    display_.emplace("DISPLAY", x_.name().c_str());
    video_.emplace("SDL_VIDEODRIVER", "x11");
    audio_.emplace("SDL_AUDIODRIVER", "dummy");
    return true;
  }

 private:
  VirtualDisplay x_;
  std::optional<ScopedEnv> display_, video_, audio_;
};

}  // namespace xtest
