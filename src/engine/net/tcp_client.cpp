/*
 * Connects to a host, collects bytes until the peer closes and returns them as one reply.
 * ReadToEnd does the work in order: resolve the name, try each address on a non-blocking socket,
 * then alternate WaitFor and recv. WaitFor is where the deadline and the abort flag are observed,
 * so the socket itself never blocks. ReadToEndAsync runs the same function on a worker with the
 * network service's abort flag. A failed read returns no partial data.
 */
#include "engine/net/tcp_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/loop/engine.h"
#include "engine/net/net_settings.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSliceMs = 50;  // how often a wait looks at the abort flag

// Negative seconds count as zero, and fractions survive: 0.25 becomes 250000 microseconds.
Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::microseconds(static_cast<int64_t>(std::max(0.0, seconds) * 1e6));
}

// Waits for `events` on fd until the deadline. 1 ready, 0 timed out, -1 error, -2 aborted.
int WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* abort) {
  for (;;) {
    if (abort && abort->load()) return -2;
    // The rest is cut to whole milliseconds, so less than one left counts as timed out.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    pollfd p{fd, events, 0};
    int rc = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, kSliceMs)));
    // poll also reports errors and hang-ups here; the caller learns of them from SO_ERROR or recv.
    if (rc > 0) return 1;
    // An elapsed slice or an interrupting signal goes round again to recheck the flag and the
    // deadline.
    if (rc < 0 && errno != EINTR) return -1;
  }
}

// Closes the connected socket on every way out of ReadToEnd, exceptions included.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

TcpResult TcpClient::ReadToEnd(const std::string& host, int port, const TcpOptions& options,
                               const std::atomic<bool>* abort) {
  TcpResult res;
  if (port <= 0 || port > 65535) {
    res.error = "bad port " + std::to_string(port);
    return res;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
    res.error = "cannot resolve " + host + ": " + gai_strerror(rc);
    return res;
  }
  Fd sock;
  // Taken after name lookup, so lookup time does not count, and shared by all addresses rather
  // than restarted for each.
  auto connectDeadline = Deadline(options.connectTimeoutSeconds);
  std::string lastError = "no address for " + host;
  for (addrinfo* a = found; a && sock.fd < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = std::strerror(errno);
      continue;
    }
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      int w = WaitFor(fd, POLLOUT, connectDeadline, abort);
      if (w == 1) {
        // Becoming writable only means the connection attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        rc = err == 0 ? 0 : -1;
        if (err) lastError = std::strerror(err);
      } else {
        rc = -1;
        lastError = w == 0 ? "connect timed out" : w == -2 ? "aborted" : std::strerror(errno);
        if (w == 0) res.timedOut = true;
      }
    } else if (rc != 0) {
      lastError = std::strerror(errno);
    }
    if (rc == 0) {
      // Hands the descriptor to `sock`, which also ends the loop. Descriptors of failed attempts
      // are closed below.
      sock.fd = fd;
      res.timedOut = false;
    } else {
      ::close(fd);
      if (res.timedOut || lastError == "aborted") break;  // the deadline covers every address
    }
  }
  ::freeaddrinfo(found);
  if (sock.fd < 0) {
    res.error = "cannot connect to " + host + ":" + service + ": " + lastError;
    return res;
  }

  // Covers the whole reply, so a server that trickles bytes cannot extend it.
  auto readDeadline = Deadline(options.readTimeoutSeconds);
  char buf[4096];
  for (;;) {
    int w = WaitFor(sock.fd, POLLIN, readDeadline, abort);
    if (w != 1) {
      res.timedOut = w == 0;
      res.error = w == 0 ? "read timed out" : w == -2 ? "aborted" : std::string(std::strerror(errno));
      res.data.clear();
      return res;
    }
    ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
    if (n == 0) break;  // the server closed: the reply is complete
    if (n < 0) {
      // Readiness can prove false on a non-blocking socket, so this returns to WaitFor, where the
      // deadline still applies.
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      res.error = std::strerror(errno);
      res.data.clear();
      return res;
    }
    // Tested before appending: a reply of exactly `maxBytes` is accepted, one byte more fails.
    if (res.data.size() + static_cast<size_t>(n) > options.maxBytes) {
      res.error = "reply exceeds " + std::to_string(options.maxBytes) + " bytes";
      res.data.clear();
      return res;
    }
    res.data.append(buf, static_cast<size_t>(n));
  }
  res.ok = true;
  return res;
}

Task<TcpResult> TcpClient::ReadToEndAsync(std::string host, int port, TcpOptions options) {
  // Fetched before the task starts. The captured copy shares ownership, so the flag outlives the
  // call.
  auto abort = Engine::Current()->Service<NetService>().abort;
  return Task<TcpResult>::Run([host = std::move(host), port, options, abort] {
    try {
      return ReadToEnd(host, port, options, abort.get());
    } catch (const std::exception& e) {
      TcpResult r;
      r.error = e.what();
      return r;
    }
  });
}

}  // namespace engine
