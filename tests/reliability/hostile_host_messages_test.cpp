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

}  // namespace
