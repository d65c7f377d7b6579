#pragma once
// A tiny TCP server on 127.0.0.1 (port chosen by the system) for tests of the net layer. Each
// connection is handed to the handler on the server's thread; Stop() ends the server and tells slow
// handlers to give up (Stopping()).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace nettest {

class LoopbackServer {
 public:
  using Handler = std::function<void(LoopbackServer& server, int fd)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~LoopbackServer() { Stop(); }

  void Stop() {
    if (stopping_.exchange(true)) return;
    thread_.join();
    ::close(listen_);
  }
  bool Stopping() const { return stopping_.load(); }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int connections() const { return connections_.load(); }

  static void SendAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
      ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += static_cast<size_t>(n);
    }
  }
  // Blocks (polling the stop flag) until the peer closes or the server stops.
  void HoldOpen(int fd) {
    char buf[256];
    while (!Stopping()) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
    }
  }

 private:
  void Loop() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      handler_(*this, fd);
      ::close(fd);
    }
  }

  Handler handler_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// One HTTP request as read by the server.
struct HttpRequestSeen {
  std::string method, path, headers, body;
};

inline HttpRequestSeen ReadHttpRequest(int fd) {
  HttpRequestSeen r;
  std::string data;
  char buf[4096];
  size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return r;
    data.append(buf, static_cast<size_t>(n));
    headEnd = data.find("\r\n\r\n");
  }
  std::string head = data.substr(0, headEnd);
  size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
  r.method = head.substr(0, sp1);
  r.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
  r.headers = head.substr(head.find("\r\n") + 2);
  size_t length = 0;
  for (const char* key : {"Content-Length: ", "content-length: "})
    if (auto p = head.find(key); p != std::string::npos) length = std::stoul(head.substr(p + std::string(key).size()));
  r.body = data.substr(headEnd + 4);
  while (r.body.size() < length) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    r.body.append(buf, static_cast<size_t>(n));
  }
  return r;
}

inline std::string HttpAnswer(int status, const std::string& reason, const std::string& body,
                              const std::string& extraHeaders = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace nettest
