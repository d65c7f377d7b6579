#pragma once
// An S3-compatible object server for one test: npm's s3rver (installed by scripts/setup into
// tests/s3server) started on 127.0.0.1 with a port the system picks, with one bucket, in a
// temporary folder; stopped (and its folder removed) by the destructor.
//
//   S3TestServer s3("quillmere-test");
//   ASSERT_TRUE(s3.running()) << s3.error();
//   config.endpoint = s3.endpoint();            // "http://127.0.0.1:<port>"
//
// s3rver accepts the access key id "S3RVER" (any secret) and answers virtual-host requests for
// "<bucket>.s3.localhost" (endpoint "http://s3.localhost:<port>"; such names resolve to loopback).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#ifndef QUILL_S3SERVER_DIR
#error "QUILL_S3SERVER_DIR names the folder with s3rver's node_modules"
#endif

class S3TestServer {
 public:
  explicit S3TestServer(std::string bucket) : bucket_(std::move(bucket)) { Start(); }
  ~S3TestServer() { Stop(); }
  S3TestServer(const S3TestServer&) = delete;
  S3TestServer& operator=(const S3TestServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  const std::string& bucket() const { return bucket_; }
  std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The folder s3rver keeps its objects in.
  const std::filesystem::path& folder() const { return dir_; }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  void Start() {
    const std::filesystem::path script =
        std::filesystem::path(QUILL_S3SERVER_DIR) / "node_modules/s3rver/bin/s3rver.js";
    if (!std::filesystem::exists(script)) {
      error_ = "s3rver is not installed in " QUILL_S3SERVER_DIR " (run scripts/setup)";
      return;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillmere-s3-XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
      error_ = "cannot make a folder for s3rver";
      return;
    }
    dir_ = tmpl;
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) {
      error_ = "no pipe";
      return;
    }
    // Everything the child needs is made before the fork (no allocation after it).
    const std::string s = script.string(), d = dir_.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipefd[1], 1);
      int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) ::dup2(devnull, 2);
      ::execlp("node", "node", s.c_str(), "-d", d.c_str(), "-a", "127.0.0.1", "-p", "0", "-s", "--service-endpoint",
               "localhost", "--configure-bucket", bucket_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipefd[1]);
    out_ = pipefd[0];
    if (pid_ < 0) {
      error_ = "cannot start node";
      return;
    }
    // Waits (on the pipe, at most 90 s: node starts slowly on a busy machine) for "S3rver listening on
    // 127.0.0.1:<port>".
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    const std::string marker = "listening on 127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[256];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<size_t>(n));
      auto at = seen.find(marker);
      if (at != std::string::npos) {
        auto end = seen.find_first_not_of("0123456789", at + marker.size());
        if (end != std::string::npos) {
          port_ = std::stoi(seen.substr(at + marker.size(), end - at - marker.size()));
          return;
        }
      }
    }
    error_ = "s3rver did not report its port: " + seen;
    Stop();
  }

  std::string bucket_;
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  std::string error_;
};
