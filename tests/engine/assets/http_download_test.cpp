/*
 * Tests label downloads over HTTP against servers running on the loopback interface.
 * TinyHttpServer answers from a fixed map and covers the ordinary case, including an escaped file
 * name and a missing file. ServeLimits runs behind the shared LoopbackServer and supplies the
 * awkward answers: oversized, gzip-encoded and never-ending bodies. In each test the download runs
 * on the engine's workers while the server answers from its own side, and the result is read after
 * the workers go idle and one frame is stepped.
 */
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
#include "engine/net/gzip.h"
#include "engine/net/loopback_server.h"
#include "engine/net/web.h"
#include "temp_folder.h"

using namespace engine;

namespace {

// A loopback HTTP server answering GETs from a fixed map of paths, until it is destroyed.
class TinyHttpServer {
 public:
  explicit TinyHttpServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialising leaves the port at 0, which asks the system for a free one; getsockname
    // below reads back which port it gave. Tests running side by side therefore do not compete for
    // a fixed port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Listening starts before the thread does, so a client that connects before the first accept
    // waits in the queue and url() is usable as soon as the constructor returns.
    listen(fd_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    // On Linux, shutdown wakes the accept that Serve is blocked in. It then fails, Serve returns
    // and the join can finish; without that the destructor would wait forever.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/content"; }

 private:
  // Handles one connection at a time, and each connection carries a single request.
  void Serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[2048];
      // A request may arrive in several pieces, so reading goes on until the blank line that ends
      // the headers. A GET has no body to wait for.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // Skips the four characters of "GET " and takes everything up to the next space: "GET
      // /content/catalog.json HTTP/1.1" gives "/content/catalog.json". The path is not unescaped,
      // so the map's keys must be in their encoded form.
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
  // Filled before the thread starts and only read afterwards, so it needs no lock.
  std::map<std::string, std::string> files_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

TEST(AddressablesHttp, DownloadsALabelFromAWebAddress) {
  // The catalog names "room one.png" with a space while the server knows only the %20 form, so the
  // download succeeds only if the address is escaped. The file gone.txt is listed but not served,
  // which produces the 404.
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
  // A failed download must not make its key available.
  EXPECT_FALSE(aa.Exists("Chapter102/gone.txt"));
}

namespace {

std::string GzipText(const std::string& s) {
  auto z = Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  return std::string(z.begin(), z.end());
}

// Each label has exactly one entry, so choosing a label chooses which of the routes below is
// exercised.
constexpr const char* kLimitCatalog =
    R"({"entries": {"Big/blob.bin": {"file": "big/blob.bin", "labels": ["Big"]},
                   "Zip/pack.gz": {"file": "zip/pack.gz", "labels": ["Zip"]},
                   "Slow/song.mp3": {"file": "slow/song.mp3", "labels": ["Slow"]}}})";

// Routes of the limit tests: a catalog (gzip-encoded when asked for), a body past any small limit,
// a catalog that is itself too large, a file that is a gzip archive, and a body that never ends.
void ServeLimits(nettest::LoopbackServer& server, int fd) {
  using nettest::HttpAnswer;
  using nettest::LoopbackServer;
  auto req = nettest::ReadHttpRequest(fd);
  const std::string& p = req.path;
  if (p == "/content/catalog.json") {
    // The encoding is applied only when the client offers it, as HTTP content negotiation expects.
    bool gzip = req.headers.find("Accept-Encoding: gzip") != std::string::npos;
    LoopbackServer::SendAll(fd, gzip ? HttpAnswer(200, "OK", GzipText(kLimitCatalog), "Content-Encoding: gzip\r\n")
                                     : HttpAnswer(200, "OK", kLimitCatalog));
  } else if (p == "/content/big/blob.bin") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", std::string(64 * 1024, 'x')));
  } else if (p == "/huge/catalog.json") {
    // Leading spaces are valid JSON, so only the size of this catalog can be the reason for
    // refusing it.
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", std::string(64 * 1024, ' ') + kLimitCatalog));
  } else if (p == "/content/zip/pack.gz") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", GzipText("packed")));
  } else if (p == "/content/slow/song.mp3") {
    // Announces 100000 bytes but sends three, then keeps the connection open, so the client goes
    // on waiting for the rest.
    LoopbackServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nID3");
    server.HoldOpen(fd);
  } else {
    LoopbackServer::SendAll(fd, HttpAnswer(404, "Not Found", ""));
  }
}

// Binds a fresh engine, the ServeLimits server and an empty data folder together. No content
// folders are set, so a key exists only if a download brought it in.
struct AddressablesWebLimits : ::testing::Test {
  Engine eng;
  nettest::LoopbackServer server{ServeLimits};
  TempFolder data;
  Addressables& aa = Addressables::Current();

  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    aa.SetContentFolders({});
    aa.SetDataFolder(data.path);
  }
  void TearDown() override {
    server.Stop();
    Log::SetEcho(true);
  }
  // Waits for the workers and steps one frame so that the task can complete, then hands back its
  // result. A download that never ends would block here.
  DownloadResult Finish(const Task<DownloadResult>& t) {
    eng.workers().WaitIdle();
    eng.Step(1.0 / 60);
    EXPECT_TRUE(t.IsCompleted());
    return t.Result();
  }
};

}  // namespace

TEST_F(AddressablesWebLimits, BodiesPastTheLimitAreRefusedAndTheLabelFails) {
  // 16 KiB is 16384 bytes, the number expected in the error text below. The 64 KiB bodies exceed
  // it, while the ordinary catalog stays well under it.
  Web::Settings().maxBodyBytes = 16 * 1024;
  struct Case {
    const char* label;
    const char* base;
    const char* url;  // the refused address
  } cases[] = {
      {"Big", "/content", "/content/big/blob.bin"},
      {"Big", "/huge", "/huge/catalog.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Log::Clear();
    DownloadResult r = Finish(aa.DownloadLabel(c.label, server.Url(c.base)));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.keys.empty());
    EXPECT_EQ(r.error, server.Url(c.url) + ": response body exceeds 16384 bytes");
    EXPECT_TRUE(Log::Contains("download of label \"Big\" failed: " + r.error));
    EXPECT_FALSE(aa.Exists("Big/blob.bin"));
    EXPECT_FALSE(std::filesystem::exists(aa.DownloadFolder() / "big" / "blob.bin"));
  }
}

TEST_F(AddressablesWebLimits, AGzipCatalogIsInflatedAndAGzipFileKeptAsItCame) {
  DownloadResult r = Finish(aa.DownloadLabel("Zip", server.Url("/content")));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.keys, std::vector<std::string>{"Zip/pack.gz"});
  AssetRef pack = aa.Load("Zip/pack.gz");
  ASSERT_TRUE(pack);
  // The archive was sent without a Content-Encoding header, so its gzip bytes are the content
  // itself and must not be unpacked.
  EXPECT_EQ(pack->Text(), GzipText("packed"));
}

TEST_F(AddressablesWebLimits, QuitStopsADownloadStillRunning) {
  // Set far beyond the test's running time, so that the download ends because of the quit and not
  // by timing out.
  Web::Settings().timeoutSeconds = 600;
  auto t = aa.DownloadLabel("Slow", server.Url("/content"));
  while (server.connections() < 2) std::this_thread::yield();  // the catalog came, the song is on its way
  // Must come before Finish, which would otherwise wait on a body that does not arrive.
  eng.NotifyQuit();
  DownloadResult r = Finish(t);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, server.Url("/content/slow/song.mp3") + ": request aborted");
  EXPECT_FALSE(aa.Exists("Slow/song.mp3"));
}
