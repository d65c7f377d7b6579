// Host messages with wrong types, missing fields or no JSON at all reach the game without an
// exception, no result is made up from them, and the channel keeps working for the next answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;

namespace {

struct HostileHostMessages : ::testing::Test {
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  KovrinSdk& sdk = e.sdk();
  engine::SimulatedHost& host = e.host();
};

const char* const kHostileArguments[] = {"",
                                         "not json",
                                         "[1,2]",
                                         "null",
                                         "42",
                                         "{",
                                         R"({"unrelated":1})",
                                         "\xff\xfe{\"code\":",
                                         R"({"code":{"x":[]}})",
                                         R"({"userId":[1],"username":{"a":1},"token":null})",
                                         R"({"state":"yes","productId":7,"code":[]})",
                                         R"({"eventType":5,"adType":null,"adId":false})",
                                         R"({"type":[],"code":"x","data":{}})",
                                         R"({"code":"4","data":5})",
                                         R"({"code":"2","data":"{packName=}"})"};

TEST_F(HostileHostMessages, EveryMessageTakesGarbageAndTheChannelStillWorks) {
  engine::Log::Clear();
  auto* owner = engine::GameObject::Create("shopCell");
  int paid = 0;
  EventManager::AddListener(
      "pay_successp1", [&](ArgPtr) { ++paid; }, owner);
  for (const char* method : {"OnLoginSuc", "OnPaySuc", "OnAdResult", "OnSnapshotResult", "OnRemoteResult",
                             "OnSubResult", "OnProductResult", "OnPadResult", "OnInOutResult", "NoSuchMessage"})
    for (const char* argument : kHostileArguments) {
      SCOPED_TRACE(std::string(method) + " " + argument);
      EXPECT_NO_THROW(host.Send(method, argument));
      EXPECT_NO_THROW(e.Frames());
    }
  EXPECT_EQ(paid, 0);                                  // no purchase made up from garbage
  EXPECT_TRUE(engine::Log::Contains("OnLoginSuc: "));  // a login answer that is not an object is logged

  // Real answers afterwards are read as usual.
  sdk.Pay(3, "p1", "", "");
  e.Frames();
  EXPECT_EQ(paid, 1);
  int rewarded = 0, failed = 0;
  ASSERT_TRUE(sdk.GetVideoFlag());
  sdk.ShowVideo(
      "revive", [&] { ++rewarded; }, [&] { ++failed; });
  e.Frames();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(failed, 0);
}

// With the SDK log off, a pay, ad or asset-pack answer that cannot be read, lacks its key field or holds
// it as a list still leaves an error saying it was refused, and nothing is acted on.
TEST_F(HostileHostMessages, MalformedAnswersAreRefusedInTheLogWithTheSdkLogOff) {
  ASSERT_FALSE(KovrinSdk::LOG_MODE());
  auto* owner = engine::GameObject::Create("shopCell");
  int paid = 0;
  EventManager::AddListener(
      "pay_successp1", [&](ArgPtr) { ++paid; }, owner);
  EventManager::AddListener(
      "pay_success", [&](ArgPtr) { ++paid; }, owner);
  // A video is showing and waits for its answer.
  host.script().rewardOutcome = engine::SimulatedHost::AdOutcome::Silent;
  int rewarded = 0, failed = 0;
  ASSERT_TRUE(sdk.GetVideoFlag());
  sdk.ShowVideo(
      "revive", [&] { ++rewarded; }, [&] { ++failed; });
  e.Frames();
  struct Case {
    const char* method;
    const char* argument;
    const char* reason;
  };
  const Case cases[] = {
      {"OnPaySuc", "not json", "invalid JSON"},
      {"OnPaySuc", "[1]", "not a JSON object"},
      {"OnPaySuc", R"({"productId":"p1","token":"x"})", "no \"state\""},
      {"OnPaySuc", R"({"state":[true],"productId":"p1"})", "\"state\" is not a single value"},
      {"OnPaySuc", R"({"state":true,"cpOrderId":"o1"})", "no \"productId\""},
      {"OnPaySuc", R"({"state":true,"productId":{"id":"p1"}})", "\"productId\" is not a single value"},
      {"OnAdResult", "", "invalid JSON"},
      {"OnAdResult", R"({"adType":"video","adId":"revive"})", "no \"eventType\""},
      {"OnAdResult", R"({"eventType":"rewarded","adType":null})", "no \"adType\""},
      {"OnAdResult", R"({"eventType":["rewarded"],"adType":"video"})", "\"eventType\" is not a single value"},
      {"OnPadResult", "{", "invalid JSON"},
      {"OnPadResult", R"({"data":"{packName=pad_songs, status=4}"})", "no \"code\""},
      {"OnSnapshotResult", "42", "not a JSON object"},
      {"OnLoginSuc", "null", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.argument);
    engine::Log::Clear();
    host.Send(c.method, c.argument);
    e.Frames();
    EXPECT_TRUE(engine::Log::Contains(std::string(c.method) + ": refused: ")) << "no refusal logged";
    EXPECT_TRUE(engine::Log::Contains(c.reason));
  }
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(rewarded + failed, 0);
}

// The refusal quotes the message, but never its purchase token, and a huge message is clipped.
TEST_F(HostileHostMessages, RefusalsMaskTokensAndClipHugeMessages) {
  engine::Log::Clear();
  host.Send("OnPaySuc", R"({"state":true,"productId":"p1","token":"tok-very-secret")");
  e.Frames();
  EXPECT_TRUE(engine::Log::Contains("OnPaySuc: refused: "));
  EXPECT_FALSE(engine::Log::Contains("tok-very-secret"));

  engine::Log::Clear();
  host.Send("OnAdResult", "[" + std::string(100000, '1'));
  e.Frames();
  bool clipped = false;
  for (const auto& entry : engine::Log::Recent())
    if (entry.text.find("OnAdResult: refused: ") != std::string::npos) clipped = entry.text.size() < 1000;
  EXPECT_TRUE(clipped);
}

}  // namespace
