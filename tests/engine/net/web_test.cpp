/*
 * Sends requests to a loopback server and to file URLs and checks how each outcome is classified:
 * success, an HTTP error status, a failed transfer or a body that cannot be processed. The fixture
 * gives each of its tests an engine, a server and a scratch folder. A transfer ends on a worker
 * thread, but its task completes only in a later engine step, so the tests wait for idle workers
 * first and step second. The last test calls the gzip functions directly, without a server.
 */
#include "engine/net/web.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/loop/engine.h"
#include "engine/net/gzip.h"
#include "engine/net/loopback_server.h"

using namespace engine;
using nettest::HttpAnswer;
using nettest::LoopbackServer;

namespace {

// Returns the compressed bytes as a string because the answers are built from strings. The length
// comes from the iterators, so zero bytes inside the data are kept.
std::string GzipText(const std::string& s) {
  auto z = Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
  return std::string(z.begin(), z.end());
}

// Routes of the test server.
void Serve(LoopbackServer& server, int fd) {
  auto req = nettest::ReadHttpRequest(fd);
  const std::string& p = req.path;
  if (p == "/ok") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", "hello", "Date: Thu, 01 Jan 2026 00:00:10 GMT\r\n"));
  } else if (p == "/missing") {
    LoopbackServer::SendAll(fd, HttpAnswer(404, "Not Found", "no such page"));
  } else if (p == "/broken") {
    LoopbackServer::SendAll(fd, HttpAnswer(500, "Internal Server Error", "oops"));
  } else if (p == "/truncated") {
    // The header promises 100 bytes and the body has 10, so the reply ends 90 bytes short.
    LoopbackServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
  } else if (p == "/slow") {
    // Sends 10 of the promised 1000 bytes and then stalls, so a client is caught in the middle of
    // a body. Both the timeout test and the quit test need this state.
    LoopbackServer::SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nfirst part");
    server.HoldOpen(fd);
  } else if (p == "/gzip") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", GzipText("inflated text"), "Content-Encoding: gzip\r\n"));
  } else if (p == "/bomb") {
    // One MiB of zeros compresses to a small body, so the limit on the inflated size is what stops
    // it. Unlike /gzip, this answer names no Content-Encoding, yet the test expects the client to
    // try inflating it.
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", GzipText(std::string(1 << 20, '\0'))));
  } else if (p == "/big") {
    LoopbackServer::SendAll(fd, HttpAnswer(200, "OK", std::string(4096, 'x')));
  } else if (p == "/echo") {
    // A test cannot see the headers that went out, so this route reports them in its body as
    // method, body, token seen and gzip offered, for example "POST|a=1&b=2|yes|yes".
    std::string accept = req.headers.find("Accept-Encoding: gzip") != std::string::npos ? "yes" : "no";
    std::string custom = req.headers.find("X-Token: abc") != std::string::npos ? "yes" : "no";
    LoopbackServer::SendAll(
        fd, HttpAnswer(200, "OK", req.method + "|" + req.body + "|" + custom + "|" + accept, "X-Reply: done\r\n"));
  } else {
    LoopbackServer::SendAll(fd, HttpAnswer(404, "Not Found", ""));
  }
}

struct WebTest : ::testing::Test {
  Engine eng;
  LoopbackServer server{Serve};
  // The process id and the test name keep test runs going on at the same time out of each other's
  // folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill-web-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override {
    server.Stop();
    std::filesystem::remove_all(dir);
  }
  // Waits for the workers, then lets one frame deliver the results.
  WebResponse Finish(const Task<WebResponse>& t) {
    eng.workers().WaitIdle();
    eng.Step(1 / 60.0);
    // An ASSERT cannot be used here: it returns without a value, and this function has to return a
    // response.
    EXPECT_TRUE(t.IsCompleted());
    return t.Result();
  }
};

TEST_F(WebTest, LoopbackAnswersMapToResults) {
  // The truncated row expects status 200 together with ConnectionError, because the status line
  // arrived before the transfer broke. The two gzip rows ask for the same path: with decoding off,
  // the caller must get the compressed bytes unchanged.
  struct Case {
    const char* path;
    bool gzip;
    WebResult result;
    long status;
    std::string text;
  } cases[] = {
      {"/ok", false, WebResult::Success, 200, "hello"},
      {"/missing", false, WebResult::ProtocolError, 404, "no such page"},
      {"/broken", false, WebResult::ProtocolError, 500, "oops"},
      {"/truncated", false, WebResult::ConnectionError, 200, ""},
      {"/gzip", true, WebResult::Success, 200, "inflated text"},
      {"/gzip", false, WebResult::Success, 200, GzipText("inflated text")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    WebRequest req = WebRequest::Get(server.Url(c.path));
    req.decodeGzip = c.gzip;
    WebResponse r = Finish(Web::Send(req));
    EXPECT_EQ(r.result, c.result) << r.error;
    EXPECT_EQ(r.status, c.status);
    // The flag and the message must agree: a failed response carries an error text and a good one
    // has none.
    EXPECT_EQ(r.ok(), r.error.empty());
    if (c.result != WebResult::ConnectionError) {
      EXPECT_EQ(r.text(), c.text);
    }
  }
}

TEST_F(WebTest, ResultArrivesOnTheMainThreadInTheNextFrame) {
  auto mainId = std::this_thread::get_id();
  // A default thread id matches no running thread, so the comparison below also fails if the
  // continuation never ran.
  std::thread::id seen;
  auto t = Web::Get(server.Url("/ok"));
  t.ContinueWith([&](const WebResponse&) { seen = std::this_thread::get_id(); });
  eng.workers().WaitIdle();
  EXPECT_FALSE(t.IsCompleted());  // finished on the worker, not yet delivered
  eng.Step(1 / 60.0);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(seen, mainId);
  // The server sent "Date", so finding it as "date" shows that header lookup ignores case.
  EXPECT_EQ(t.Result().GetHeader("date").value_or(""), "Thu, 01 Jan 2026 00:00:10 GMT");
}

TEST_F(WebTest, ProcessingRunsOnTheWorkerAfterTheTransfer) {
  auto mainId = std::this_thread::get_id();
  // The thread has to be compared inside the callback, since the task's result is read on the main
  // thread.
  auto t = Web::SendAndProcess<std::pair<bool, std::string>>(WebRequest::Get(server.Url("/ok")), [&](WebResponse r) {
    return std::make_pair(std::this_thread::get_id() != mainId, r.text() + "!");
  });
  // A callback that throws must still complete its task. The result is then an empty string, so
  // whoever waits for it is not left waiting.
  auto failing = Web::SendAndProcess<std::string>(WebRequest::Get(server.Url("/ok")), [](WebResponse) -> std::string {
    throw std::runtime_error("cannot decode");
  });
  eng.workers().WaitIdle();
  eng.Step(1 / 60.0);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result().first);
  EXPECT_EQ(t.Result().second, "hello!");
  ASSERT_TRUE(failing.IsCompleted());
  EXPECT_EQ(failing.Result(), "");
}

TEST_F(WebTest, SlowBodyEndsWithATimeout) {
  WebRequest req = WebRequest::Get(server.Url("/slow"));
  // Part of the body arrives at once, so this limit has to cover the whole transfer and not just
  // the connecting.
  req.timeoutSeconds = 0.3;
  WebResponse r = Finish(Web::Send(req));
  EXPECT_EQ(r.result, WebResult::ConnectionError);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(WebTest, QuitAbortsATransferStillRunning) {
  // Long enough that a timeout cannot end the transfer before the quit does.
  Web::Settings().timeoutSeconds = 600;
  auto t = Web::Get(server.Url("/slow"));
  while (server.connections() == 0) std::this_thread::yield();
  eng.NotifyQuit();
  WebResponse r = Finish(t);
  EXPECT_EQ(r.result, WebResult::ConnectionError);
  // The exact text tells an abort from a timeout, which has the same result value.
  EXPECT_EQ(r.error, "request aborted");
}

TEST_F(WebTest, OversizedBodiesAreRefused) {
  WebRequest big = WebRequest::Get(server.Url("/big"));
  big.maxBodyBytes = 1000;
  WebResponse r1 = Finish(Web::Send(big));
  EXPECT_EQ(r1.result, WebResult::ConnectionError);
  EXPECT_EQ(r1.error, "response body exceeds 1000 bytes");
  EXPECT_TRUE(r1.bytes.empty());

  // This is 65536, the number in the expected message; the body would inflate to 1048576 bytes.
  // The transfer itself succeeds here, so the failure counts as a processing error and not as a
  // connection error.
  Web::Settings().maxInflatedBytes = 64 * 1024;
  WebRequest bomb = WebRequest::Get(server.Url("/bomb"));
  bomb.decodeGzip = true;
  WebResponse r2 = Finish(Web::Send(bomb));
  EXPECT_EQ(r2.result, WebResult::DataProcessingError);
  EXPECT_EQ(r2.error, "inflated size exceeds 65536 bytes");
  EXPECT_TRUE(r2.bytes.empty());
}

TEST_F(WebTest, PostSendsBodyAndHeadersAndReadsReplyHeaders) {
  WebRequest req = WebRequest::Post(server.Url("/echo"), "a=1&b=2", {{"X-Token", "abc"}});
  // With decoding on, the request is expected to offer gzip, which is the last "yes" in the echoed
  // text.
  req.decodeGzip = true;
  WebResponse r = Finish(Web::Send(req));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.text(), "POST|a=1&b=2|yes|yes");
  EXPECT_EQ(r.GetHeader("x-reply").value_or(""), "done");
  EXPECT_FALSE(r.GetHeader("X-Absent").has_value());
}

TEST_F(WebTest, FileUrls) {
  auto file = dir / "chart.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the request reads it.
  std::ofstream(file) << "[{\"time\":1}]";
  WebResponse ok = Finish(Web::Get("file://" + file.string()));
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.text(), "[{\"time\":1}]");
  // No HTTP exchange takes place for a file, so a successful read has status 0.
  EXPECT_EQ(ok.status, 0);

  auto odd = dir / "歌 名 1.json";  // spaces and letters outside ASCII are escaped
  std::ofstream(odd) << "odd";
  WebResponse escaped = Finish(Web::Get("file://" + odd.string()));
  ASSERT_TRUE(escaped.ok()) << escaped.error;
  EXPECT_EQ(escaped.text(), "odd");

  WebResponse missing = Finish(Web::Get("file://" + (dir / "absent.json").string()));
  EXPECT_EQ(missing.result, WebResult::ConnectionError);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(WebTest, UnsupportedSchemeIsAnError) {
  WebResponse r = Finish(Web::Get("ftp://127.0.0.1/file"));
  EXPECT_EQ(r.result, WebResult::ConnectionError);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(WebTest, DownloadRenamesOnlyACompleteBody) {
  auto dest = dir / "cache" / "song.mp3";
  // A temporary a killed download left behind goes with the next download of the same file.
  std::filesystem::create_directories(dest.parent_path());
  // A child that exits at once supplies a process id that no longer runs, which marks the
  // temporary file as abandoned. The waitpid is needed because an unreaped child still counts as
  // an existing process. The _exit keeps the child from running the parent's exit handlers.
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  std::ofstream(dest.parent_path() / (".song.mp3." + std::to_string(gone) + ".Ab12Cd")) << "half";
  WebResponse ok = Finish(Web::Download(WebRequest::Get(server.Url("/ok")), dest));
  ASSERT_TRUE(ok.ok()) << ok.error;
  std::ifstream in(dest);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "hello");

  // The first answer is complete but has status 404; the second has status 200 but a short body.
  // Neither may replace the destination.
  for (const char* bad : {"/missing", "/truncated"}) {
    SCOPED_TRACE(bad);
    WebResponse r = Finish(Web::Download(WebRequest::Get(server.Url(bad)), dest));
    EXPECT_FALSE(r.ok());
    std::ifstream again(dest);
    std::string kept((std::istreambuf_iterator<char>(again)), {});
    EXPECT_EQ(kept, "hello");  // the old file stays whole
  }
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dest.parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file left behind, the abandoned one gone too
}

TEST(Gunzip, BoundsAndDamage) {
  std::string text(10000, 'q');
  auto z = Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  std::string err;
  auto back = Gunzip(z, 1 << 20, &err);
  ASSERT_TRUE(back.has_value()) << err;
  EXPECT_EQ(std::string(back->begin(), back->end()), text);

  // Two gzip streams joined end to end are valid gzip data, and both parts must come out: 10000 +
  // 10000 = 20000 bytes.
  auto two = z;
  two.insert(two.end(), z.begin(), z.end());
  auto both = Gunzip(two, 1 << 20);
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->size(), 20000u);

  // Each kind of bad input has its own message. The limit of 9999 is one byte less than the 10000
  // the data inflates to, so it tests the exact boundary.
  struct Case {
    std::vector<uint8_t> data;
    size_t limit;
    std::string error;
  } cases[] = {
      {z, 9999, "inflated size exceeds 9999 bytes"},
      {std::vector<uint8_t>(z.begin(), z.begin() + z.size() / 2), 1 << 20, "gzip data is cut off"},
      {{'p', 'l', 'a', 'i', 'n'}, 1 << 20, "not gzip data"},
      {{0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 0xff, 0xff, 0xff}, 1 << 20, "gzip data is damaged"},
  };
  for (const auto& c : cases) {
    // Without this, a row that sets no error could pass on the text left by the row before it.
    err.clear();
    EXPECT_FALSE(Gunzip(c.data, c.limit, &err).has_value());
    EXPECT_EQ(err, c.error);
  }
}

}  // namespace
