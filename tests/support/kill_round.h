#pragma once
// One round of a kill harness: a forked writer reports its progress through a pipe and is killed with
// SIGKILL after a number of reports. A report is an int, or any trivially copyable record given as
// KillRound<Record>(...).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace killtest {

// The next report of the writer; false at its end. A writer that hangs fails the test instead of the run.
template <class Report>
bool ReadReport(int fd, Report* value, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) != 1) {
    ADD_FAILURE() << "the writer stopped reporting";
    return false;
  }
  return read(fd, value, sizeof *value) == sizeof *value;
}

// Forks `writer(reportFd)` (which never returns), hands up to `reports` of its reports to `seen`, kills it,
// and hands over what it sent before dying. False (with a test failure) when it ended by itself.
template <class Report = int, class Writer, class Seen>
bool KillRound(Writer writer, int reports, Seen seen, int timeoutMs) {
  static_assert(std::is_trivially_copyable_v<Report>);
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    writer(fds[1]);
    _exit(9);
  }
  close(fds[1]);
  Report value{};
  for (int n = 0; n < reports && ReadReport(fds[0], &value, timeoutMs); ++n) seen(value);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  bool killed = WIFSIGNALED(status);
  if (!killed) ADD_FAILURE() << "the writer stopped by itself, status " << status;
  while (read(fds[0], &value, sizeof value) == sizeof value) seen(value);  // sent before dying
  close(fds[0]);
  return killed;
}

}  // namespace killtest
