/*
 * Runs the TCP client against a loopback server in the same process, whose handler decides how the
 * peer behaves: reply, stay silent or send too much. The blocking call returns its result
 * directly. The async call needs idle workers and then one engine step before its task is
 * complete, so those tests keep that order.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/net/loopback_server.h"
#include "engine/net/tcp_client.h"

using namespace engine;
using nettest::LoopbackServer;

namespace {

const std::string kDaytime = "\n60373 24-03-04 12:00:05 00 0 0  50.0 UTC(NIST) * \n";

TcpOptions Short() {
  TcpOptions o;
  o.connectTimeoutSeconds = 0.5;
  o.readTimeoutSeconds = 0.3;
  return o;
}

TEST(TcpClient, ReadsADaytimeReplyUntilClose) {
  Engine eng;
  LoopbackServer server([](LoopbackServer&, int fd) { LoopbackServer::SendAll(fd, kDaytime); });
  auto t = TcpClient::ReadToEndAsync("127.0.0.1", server.port(), Short());
  eng.workers().WaitIdle();
  eng.Step(1 / 60.0);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result().ok) << t.Result().error;
  EXPECT_EQ(t.Result().data, kDaytime);
}

TEST(TcpClient, RefusedConnectionIsAnError) {
  int port;
  {
    // A real server yields a port number that was free a moment ago; a fixed number could belong
    // to some other program.
    LoopbackServer probe([](LoopbackServer&, int) {});
    port = probe.port();
  }  // closed: nothing listens there now
  TcpResult r = TcpClient::ReadToEnd("127.0.0.1", port, Short());
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.timedOut);
  EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
}

TEST(TcpClient, SilentServerTimesOut) {
  LoopbackServer server([](LoopbackServer& s, int fd) { s.HoldOpen(fd); });
  TcpResult r = TcpClient::ReadToEnd("127.0.0.1", server.port(), Short());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.error, "read timed out");
}

TEST(TcpClient, ReplyLargerThanTheLimitIsRefused) {
  LoopbackServer server([](LoopbackServer&, int fd) { LoopbackServer::SendAll(fd, std::string(5000, 'x')); });
  TcpOptions o = Short();
  // The reply of 5000 bytes fails as a whole: the data comes back empty, not cut to its first 1000
  // bytes.
  o.maxBytes = 1000;
  TcpResult r = TcpClient::ReadToEnd("127.0.0.1", server.port(), o);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.data.empty());
  EXPECT_EQ(r.error, "reply exceeds 1000 bytes");
}

TEST(TcpClient, QuitAbortsAWaitingRead) {
  Engine eng;
  LoopbackServer server([](LoopbackServer& s, int fd) { s.HoldOpen(fd); });
  TcpOptions o;
  // Ten minutes, so that the quit ends the read and not the timeout.
  o.readTimeoutSeconds = 600;
  auto t = TcpClient::ReadToEndAsync("127.0.0.1", server.port(), o);
  while (server.connections() == 0) std::this_thread::yield();
  eng.NotifyQuit();
  eng.workers().WaitIdle();
  eng.Step(1 / 60.0);
  ASSERT_TRUE(t.IsCompleted());
  // The quit may land while connect() is still returning or during the read; either way it aborts.
  const std::string& err = t.Result().error;
  EXPECT_TRUE(err == "aborted" || err.ends_with(": aborted")) << err;
}

}  // namespace
