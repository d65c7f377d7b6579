#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "engine/assets/addressables.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "temp_folder.h"

using namespace engine;

namespace {

// A loopback HTTP server answering GETs from a fixed map of paths, until it is destroyed.
class TinyHttpServer {
 public:
  explicit TinyHttpServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/content"; }

 private:
  void Serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      auto it = files_.find(path);
      std::string body = it == files_.end() ? "missing" : it->second;
      std::string head = it == files_.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK";
      std::string reply =
          head + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      ssize_t ignored = write(c, reply.data(), reply.size());
      (void)ignored;
      close(c);
    }
  }
  std::map<std::string, std::string> files_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

TEST(AddressablesHttp, DownloadsALabelFromAWebAddress) {
  TinyHttpServer server({
      {"/content/catalog.json",
       R"({"entries": {"Chapter102/Bg/room.png": {"file": "c102/room one.png", "labels": ["Chapter102"]},
                       "Chapter102/gone.txt": {"file": "c102/gone.txt", "labels": ["Broken"]}}})"},
      {"/content/c102/room%20one.png", "png-bytes"},
  });
  Engine eng;
  TempFolder data;
  Log::SetEcho(false);
  Addressables& aa = Addressables::Current();
  aa.SetContentFolders({});
  aa.SetDataFolder(data.path);
  auto ok = aa.DownloadLabel("Chapter102", server.url());
  auto broken = aa.DownloadLabel("Broken", server.url());
  eng.workers().WaitIdle();
  eng.Step(1.0 / 60);
  Log::SetEcho(true);
  ASSERT_TRUE(ok.IsCompleted() && broken.IsCompleted());
  EXPECT_TRUE(ok.Result().ok) << ok.Result().error;
  EXPECT_EQ(aa.Load("Chapter102/Bg/room.png")->Text(), "png-bytes");
  EXPECT_FALSE(broken.Result().ok);
  EXPECT_NE(broken.Result().error.find("HTTP 404"), std::string::npos) << broken.Result().error;
  EXPECT_FALSE(aa.Exists("Chapter102/gone.txt"));
}
