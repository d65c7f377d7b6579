/*
 * Answers HTTP requests on a loopback port so that tests can decide how each download goes and see
 * how often it was asked for. The constructor opens the socket and starts a thread that accepts
 * connections, and each connection gets its own worker, which reads one request, counts it, picks
 * the rule for its path and closes after the answer. One mutex guards the rules, counts, worker
 * list and release flag, and one condition variable reports both new requests and the release of
 * held answers.
 */
#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for the song loader tests. Paths are served from a folder
// (the generated song server) unless a rule for the path says otherwise: another status, a body cut
// short of its Content-Length, or an answer held back until Release. Every request is counted.
//
//   LoopbackSongServer server(generatedSongServerFolder);
//   server.Rule("/song10/song10.mp3", {.mode = LoopbackSongServer::Mode::Hold});
//   engine::Settings::SetString("SongServerBase", server.Base());
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class LoopbackSongServer {
 public:
  enum class Mode { Serve, Status, Truncate, Hold, Body };
  struct Rule {
    Mode mode = Mode::Serve;
    int status = 200;  // for Status
    std::string body;  // for Body (served with 200)
  };

  explicit LoopbackSongServer(std::filesystem::path root) : root_(std::move(root)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel runs don't collide. The number is read
    // back below for Base, and the acceptor starts only once it is known.
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 64);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackSongServer() {
    // The order matters: held workers are woken first so they can finish, then shutdown makes the
    // blocked accept fail and ends AcceptLoop. Only after that thread is joined is the worker list
    // final.
    ReleaseHeld();
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    acceptor_.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      workers.swap(workers_);
    }
    // Joined without the lock, because a worker that still has to count its request needs the
    // mutex.
    for (auto& t : workers) t.join();
  }

  // "http://127.0.0.1:<port>/"
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void SetRule(const std::string& path, Rule rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_[path] = std::move(rule);
  }
  void ClearRule(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.erase(path);
  }
  // Lets every held answer go.
  void ReleaseHeld() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set for the life of the server, so a Hold rule met after this call answers at once.
    released_ = true;
    changed_.notify_all();
  }
  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  int TotalRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : counts_) n += count;
    return n;
  }
  // Blocks until `n` requests for the path have arrived (false after 10 s).
  bool WaitForRequests(const std::string& path, int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] {
      auto it = counts_.find(path);
      return it != counts_.end() && it->second >= n;
    });
  }

 private:
  void AcceptLoop() {
    while (true) {
      int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      workers_.emplace_back([this, fd] { Handle(fd); });
    }
  }

  void Handle(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) {
        close(fd);
        return;
      }
      request.append(buf, static_cast<size_t>(n));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, path;
    line >> method >> path;
    Rule rule;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Counted before the hold, so WaitForRequests can see a request whose answer is still kept
      // back.
      ++counts_[path];
      changed_.notify_all();
      // The rule is copied under the lock, so a later SetRule or ClearRule doesn't alter an answer
      // already under way, even a held one.
      if (auto it = rules_.find(path); it != rules_.end()) rule = it->second;
      if (rule.mode == Mode::Hold) changed_.wait(lock, [&] { return released_; });
    }
    std::string body;
    int status = 200;
    if (rule.mode == Mode::Status) {
      status = rule.status;
      body = "error " + std::to_string(status);
    } else if (rule.mode == Mode::Body) {
      body = rule.body;
    } else {
      std::ifstream in(root_ / path.substr(1), std::ios::binary);
      if (!in || path.find("..") != std::string::npos) {
        status = 404;
        body = "not found";
      } else {
        body.assign(std::istreambuf_iterator<char>(in), {});
      }
    }
    // The header gives the full size in either case: a truncated file of 1001 bytes announces 1001
    // and sends 500.
    size_t sent = rule.mode == Mode::Truncate ? body.size() / 2 : body.size();
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    SendAll(fd, head.data(), head.size());
    SendAll(fd, body.data(), sent);
    shutdown(fd, SHUT_WR);
    close(fd);
  }

  static void SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
      // up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
      if (n <= 0) return;
      data += n;
      size -= static_cast<size_t>(n);
    }
  }

  std::filesystem::path root_;
  int listen_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> workers_;
  std::map<std::string, Rule> rules_;
  std::map<std::string, int> counts_;
  bool released_ = false;
};
