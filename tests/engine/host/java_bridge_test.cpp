/*
 * Exercises the bridge to a Java host, with SimulatedHost standing in for a real one. Calls go out
 * through JavaClass and JavaObject; answers come back as messages addressed to a game object by
 * name, which the bridge queues and hands to a HostMessageReceiver during a later Engine::Step.
 * Inbox notes what arrived, in which frame and on which thread.
 */
#include "engine/host/java_bridge.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/host/host_message.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

struct Inbox : Component, HostMessageReceiver {
  struct Got {
    std::string method, arg;
    int64_t frame;
    std::thread::id thread;
  };
  std::vector<Got> got;
  bool OnHostMessage(const std::string& method, const std::string& arg) override {
    got.push_back({method, arg, Time::frameCount(), std::this_thread::get_id()});
    return true;
  }
};

// Member order matters: the bridge comes from eng, the host is built on the bridge, and the inbox
// object needs a live engine. activity stays unset until SetUp, because looking up a Java class
// throws while the bridge has no host.
struct HostBridgeTest : ::testing::Test {
  Engine eng;
  JavaBridge& bridge = eng.Service<JavaBridge>();
  std::shared_ptr<SimulatedHost> host = std::make_shared<SimulatedHost>(bridge);
  Inbox* inbox = GameObject::Create(SimulatedHost::kCallbackObject)->AddComponent<Inbox>();
  JavaObject activity;
  void SetUp() override {
    bridge.SetHost(host);
    activity = JavaClass(kJavaPlayerClass).GetStaticObject("currentActivity");
  }
};

}  // namespace

TEST_F(HostBridgeTest, ScriptedPayRoundTripArrivesOnTheMainThreadInALaterFrame) {
  eng.Step(1 / 60.0);
  activity.Call("pay", {std::string(R"({"productId":"p1","price":3})")});
  ASSERT_EQ(host->CountCalls("pay"), 1);
  EXPECT_EQ(host->CallsTo("pay")[0].payload, R"({"productId":"p1","price":3})");
  EXPECT_TRUE(inbox->got.empty());  // never inside the call

  // Sent from another thread, as a real host does: still delivered on the main thread.
  std::thread([&] { bridge.SendMessage(SimulatedHost::kCallbackObject, "OnInOutResult", "back"); }).join();
  // The call was made after frame 1, so this step delivers in frame 2. The join above guarantees
  // that the second message is queued by now, behind the answer to pay.
  eng.Step(1 / 60.0);
  ASSERT_EQ(inbox->got.size(), 2u);
  EXPECT_EQ(inbox->got[0].method, "OnPaySuc");
  auto j = nlohmann::json::parse(inbox->got[0].arg);
  EXPECT_EQ(j["productId"], "p1");
  EXPECT_EQ(j["state"], true);
  EXPECT_EQ(inbox->got[0].frame, 2);
  EXPECT_EQ(inbox->got[0].thread, std::this_thread::get_id());
  EXPECT_EQ(inbox->got[1].method, "OnInOutResult");
}

TEST_F(HostBridgeTest, FaultsMakeMessagesLateDoubledOrLost) {
  // Late with 3 adds three frames to the usual next-frame delivery: the first step brings the
  // doubled OnProductResult, the next two bring nothing, and the fourth brings OnRemoteResult.
  host->InjectFault("OnRemoteResult", {SimulatedHost::FaultKind::Late, 3});
  host->InjectFault("OnProductResult", {SimulatedHost::FaultKind::Duplicate});
  host->InjectFault("OnSubResult", {SimulatedHost::FaultKind::Missing});
  activity.Call("reqRemoteConfig");
  activity.Call("reqProductInfo");
  activity.Call("reqSubStatus");
  eng.Step(1 / 60.0);
  ASSERT_EQ(inbox->got.size(), 2u);
  EXPECT_EQ(inbox->got[0].method, "OnProductResult");
  EXPECT_EQ(inbox->got[1].method, "OnProductResult");
  eng.StepFrames(2);
  EXPECT_EQ(inbox->got.size(), 2u);
  eng.Step(1 / 60.0);
  ASSERT_EQ(inbox->got.size(), 3u);
  EXPECT_EQ(inbox->got[2].method, "OnRemoteResult");
  // Faults are used up: the next ones arrive normally.
  activity.Call("reqSubStatus");
  eng.Step(1 / 60.0);
  EXPECT_EQ(inbox->got.back().method, "OnSubResult");
}

TEST_F(HostBridgeTest, AdBridgeSingletonStaticsAndFailures) {
  JavaObject ads = JavaClass(SimulatedHost::kAdBridgeClass).CallStaticObject("getInstance");
  host->script().rewardReady = false;
  EXPECT_FALSE(ads.CallBool("isRewardFlag"));
  EXPECT_TRUE(ads.CallBool("isIntersFlag"));
  // rewardReady changes what isRewardFlag reports, not what showing does: the ad still runs
  // through show, reward and close.
  ads.Call("showRewardAd", {std::string("revive")});
  eng.Step(1 / 60.0);
  std::vector<std::string> events;
  for (auto& g : inbox->got) events.push_back(nlohmann::json::parse(g.arg)["eventType"]);
  EXPECT_EQ(events, (std::vector<std::string>{"onAdShow", "onAdReward", "onAdClose"}));

  host->FailMethod("getNetworkType");
  EXPECT_THROW(activity.CallString("getNetworkType"), JavaException);
  EXPECT_THROW(JavaClass{"no.such.Class"}, JavaException);
  EXPECT_THROW(activity.CallBool("getProductInfo"), JavaException);  // a text, not a boolean
  EXPECT_EQ(
      activity.CallObject("getResources").CallObject("getConfiguration").GetObject("locale").CallString("getCountry"),
      "US");
}

TEST(JavaBridgeNoHost, EveryCallFailsAndMessagesToUnknownObjectsAreDropped) {
  Engine eng;
  auto& bridge = eng.Service<JavaBridge>();
  bridge.SetHost(nullptr);
  EXPECT_THROW(JavaClass{kJavaPlayerClass}, JavaException);
  bridge.SendMessage("nobody", "OnLoginSuc", "");
  eng.Step(1 / 60.0);
  // Queueing needs neither a host nor a known target. Delivery finds no object called "nobody", so
  // the message leaves the queue and is logged as not received.
  ASSERT_EQ(bridge.delivered().size(), 1u);
  EXPECT_FALSE(bridge.delivered()[0].received);
  EXPECT_EQ(bridge.Pending(), 0u);
}
