/*
 * Drives HttpApi::GetServerInfo against local servers whose addresses are put into the SDK
 * settings, one for each endpoint to be tried. The request runs while PumpUntilDone steps the
 * engine, and its callbacks fill an Outcome that the test then checks. The cases cover the
 * fallback from one endpoint to the next, the accepted answer formats, the address cache and the
 * final error.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Runtime/HttpApi.h"
#include "engine/net/loopback_server.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;
using nettest::LoopbackServer;

namespace {

// A server that answers every request with the same response.
std::unique_ptr<LoopbackServer> Answering(std::string response) {
  // The response is captured by value because the handler outlives this function.
  return std::make_unique<LoopbackServer>([response](LoopbackServer&, int fd) {
    nettest::ReadHttpRequest(fd);
    LoopbackServer::SendAll(fd, response);
  });
}

// An address where nothing listens.
std::string Refused() {
  // The address is read while the server is up. After Stop the port has no listener, so a request
  // to it fails without needing an outside host.
  LoopbackServer s([](LoopbackServer&, int) {});
  std::string url = s.Url("");
  s.Stop();
  return url;
}

struct Outcome {
  std::optional<ServerInfo> info;
  std::optional<std::string> error;
  // Stays false until either callback has run, which is what ends the pumping.
  bool done() const { return info || error; }
};

void PumpUntilDone(sdktest::SdkEngine& e, Outcome& out) {
  // Waiting for the workers before each frame lets a finished request be handled in that frame,
  // and a failed endpoint needs further rounds for the next one. The limit of 200 turns a missing
  // answer into a failed assertion instead of a hang.
  for (int i = 0; i < 200 && !out.done(); ++i) {
    e.eng.workers().WaitIdle();
    e.Frames();
  }
}

TEST(ServerInfo, DomesticEndpointsAreTriedInOrderUntilOneAnswers) {
  // A successful reply without "data" counts as a failure, the second endpoint refuses, and the
  // third answers in plain text as address|seconds. The fraction .9 is dropped from the seconds
  // but gives 900 in the milliseconds.
  auto noData = Answering(nettest::HttpAnswer(200, "OK", R"({"succeed":true,"code":0})"));
  auto plain = Answering(nettest::HttpAnswer(200, "OK", "10.1.2.3|1700000000.9"));
  sdktest::SdkEngine e(nlohmann::json{{"sdk.channel", "Test"},
                                      {"sdk.miniGameServer", noData->Url("")},
                                      {"sdk.appServer", Refused()},
                                      {"sdk.apiServer", plain->Url("")}});
  Outcome out;
  HttpApi::GetServerInfo([&](const ServerInfo& i) { out.info = i; }, [&](const std::string& er) { out.error = er; });
  PumpUntilDone(e, out);
  ASSERT_TRUE(out.info) << out.error.value_or("");
  EXPECT_EQ(out.info->serverTimeSeconds, 1700000000);
  EXPECT_EQ(out.info->serverTimeMillis, 1700000000900);
  EXPECT_EQ(out.info->clientIp, "10.1.2.3");
  EXPECT_EQ(noData->connections(), 1);
  std::string ip;
  e.sdk().GetIp([&](const std::string& a) { ip = a; }, nullptr);
  EXPECT_EQ(ip, "10.1.2.3");  // cached: no further request
  EXPECT_EQ(plain->connections(), 1);
}

TEST(ServerInfo, FirstEndpointDataIsTakenAsItCame) {
  auto mini = Answering(nettest::HttpAnswer(
      200, "OK", R"({"succeed":true,"code":0,"data":{"clientIp":"","serverTimeMillis":5000,"serverTimeSeconds":5}})"));
  sdktest::SdkEngine e(nlohmann::json{{"sdk.channel", "Test"}, {"sdk.miniGameServer", mini->Url("")}});
  Outcome out;
  HttpApi::GetServerInfo([&](const ServerInfo& i) { out.info = i; }, [&](const std::string& er) { out.error = er; });
  PumpUntilDone(e, out);
  ASSERT_TRUE(out.info);
  EXPECT_EQ(out.info->serverTimeMillis, 5000);
  EXPECT_FALSE(HttpApi::hasCacheIp());  // an empty address is not cached
}

TEST(ServerInfo, OverseasUsesTheDateHeaderOfThePublicSites) {
  // This site answers with status 200 but without a Date header, so the second one has to be
  // asked.
  auto noDate = Answering(nettest::HttpAnswer(200, "OK", "<html></html>"));
  auto dated = Answering(nettest::HttpAnswer(200, "OK", "<html></html>", "Date: Thu, 01 Jan 2026 00:00:10 GMT\r\n"));
  sdktest::SdkEngine e(
      sdktest::AndroidSettings(nlohmann::json{{"sdk.timeSite1", noDate->Url("")}, {"sdk.timeSite2", dated->Url("")}}));
  Outcome out;
  HttpApi::GetServerInfo([&](const ServerInfo& i) { out.info = i; }, [&](const std::string& er) { out.error = er; });
  PumpUntilDone(e, out);
  ASSERT_TRUE(out.info) << out.error.value_or("");
  EXPECT_EQ(out.info->serverTimeSeconds, 1767225610);
  EXPECT_EQ(out.info->serverTimeMillis, 1767225610000);
  EXPECT_EQ(out.info->clientIp, "");
  // The placeholder shows that the callback really ran. The Date header brings no client address,
  // so GetIp answers with the loopback address.
  std::string ip = "?";
  e.sdk().GetIp([&](const std::string& a) { ip = a; }, nullptr);
  EXPECT_EQ(ip, "127.0.0.1");
}

TEST(ServerInfo, WhenEveryEndpointFailsTheLastErrorIsReported) {
  std::string last = Refused();
  sdktest::SdkEngine e(
      nlohmann::json{{"sdk.channel", "Test"}, {"sdk.miniGameServer", Refused()}, {"sdk.appServer", last}});
  Outcome out;
  // Two endpoints fail here, yet the caller must hear of it once.
  int fails = 0;
  HttpApi::GetServerInfo([&](const ServerInfo& i) { out.info = i; },
                         [&](const std::string& er) { out.error = er, ++fails; });
  PumpUntilDone(e, out);
  ASSERT_TRUE(out.error);
  EXPECT_FALSE(out.info);
  EXPECT_EQ(fails, 1);
  EXPECT_FALSE(out.error->empty());
  EXPECT_EQ(HttpApi::ParseHttpDate("not a date"), -1);
}

}  // namespace
