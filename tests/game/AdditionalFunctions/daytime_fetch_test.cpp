/*
 * Runs the daytime request against a small TCP server on the loopback address and checks which
 * clock UtcNow() follows afterwards. Each test puts a server's port into the settings and then
 * calls Run(), which starts the request and drives it to its end. The device clock is fixed, so
 * the times can be compared exactly.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "AdditionalFunctions/StaticUtlis.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// A loopback daytime server that answers one connection with `reply` and closes it.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply) {
    // With the port left at 0 the system picks a free one, which getsockname reads back. The
    // socket listens before the thread starts, so a client that connects at once waits in the
    // queue.
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this, reply = std::move(reply)] {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      ssize_t sent = ::send(c, reply.data(), reply.size(), 0);
      (void)sent;
      ::close(c);
    });
  }
  // Shutting the socket down wakes a thread still blocked in accept, when no client ever came;
  // otherwise join would wait forever.
  ~OneShotServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

struct Daytime : ::testing::Test {
  engine::Engine eng;
  DateTime device{2024, 5, 1, 8, 0, 0, DateTimeKind::Utc};
  void SetUp() override {
    engine::WallClock::Fix(device);
    engine::Settings::SetString("DaytimeHost", "127.0.0.1");
  }
  // The request runs on a worker, so that has to finish first; the step then completes the task on
  // this thread.
  bool Run() {
    auto task = StaticUtlis::GetUtcTimeAsync();
    eng.workers().WaitIdle();
    eng.Step(0);
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() && task.Result();
  }
};

}  // namespace

TEST_F(Daytime, ReplyReplacesTheBase) {
  OneShotServer server("\n60373 24-03-04 12:00:05 00 0 0  50.0 UTC(NIST) * \n");
  engine::Settings::SetInt("DaytimePort", server.port());
  EXPECT_TRUE(Run());
  EXPECT_EQ(StaticUtlis::UtcNow(), DateTime(2024, 3, 4, 12, 0, 5, DateTimeKind::Utc));
}

TEST_F(Daytime, GarbledReplyOrNoServerKeepsTheDeviceClock) {
  {
    OneShotServer server("hello, this is not a daytime reply at all");
    engine::Settings::SetInt("DaytimePort", server.port());
    EXPECT_FALSE(Run());
  }
  int closedPort;
  {
    // Leaving the block closes the socket, which yields a port number that was valid a moment ago
    // but now refuses connections.
    OneShotServer gone("");
    closedPort = gone.port();
  }
  engine::Settings::SetInt("DaytimePort", closedPort);  // nobody listens there now
  EXPECT_FALSE(Run());
  EXPECT_EQ(StaticUtlis::UtcNow(), device);
}
