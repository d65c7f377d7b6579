/*
 * Exercises the Android channel from the game's side down to the simulated host and back. Calls on
 * the SDK facade are checked by the payloads the host recorded; answers come either from the
 * host's script or from messages sent by hand, and reach the game's callbacks while frames run. A
 * typical test therefore sets the script, makes the call, runs frames and then looks at callbacks,
 * log or call counts. Queries such as the network type answer directly and need no frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Event/EventManager.h"
#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"
#include "Runtime/Sdk/Android/QervGoogleCallback.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;
using engine::SimulatedHost;

namespace {

struct AndroidChannel : ::testing::Test {
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  KovrinSdk& sdk = e.sdk();
  // A plain reference into the object that sdk.sdk owns, so a test that uses qerv must not replace
  // sdk.sdk.
  QervGoogleSdk& qerv = *std::dynamic_pointer_cast<QervGoogleSdk>(sdk.sdk);
  SimulatedHost& host = e.host();
  // The marker text tells a method that was never called from one that was called with an empty
  // payload.
  std::string LastPayload(const std::string& method) {
    auto calls = host.CallsTo(method);
    return calls.empty() ? std::string("<no call>") : calls.back().payload;
  }
  void AdEvent(const char* type, const char* event) {
    host.Send("OnAdResult", nlohmann::json{{"eventType", event}, {"adType", type}, {"adId", "s"}}.dump());
  }
};

// Binding shows in several places at once: the implementation, a listener with its pay handler,
// the local cloud store with a sync time of 30, the "g2" part of the version code, and the scene
// object that carries the callbacks.
TEST(AndroidBinding, QervGoogleIsBoundWithTheLocalCloudStoreAndItsVersionCode) {
  sdktest::SdkEngine e(sdktest::AndroidSettings());
  auto& sdk = e.sdk();
  EXPECT_NE(std::dynamic_pointer_cast<QervGoogleSdk>(sdk.sdk), nullptr);
  ASSERT_NE(sdk.sdkListener, nullptr);
  EXPECT_NE(sdk.sdkListener->payResult, nullptr);
  ASSERT_TRUE(sdk.localHostCloudArchiveServer);
  EXPECT_EQ(sdk.localHostCloudArchiveServer->AutoSyncTime, 30);
  EXPECT_EQ(sdk.GetVersionCode(), "1.0.0.230830_g2_release");
  EXPECT_TRUE(sdk.IsSeaApp());
  EXPECT_NE(engine::GameObject::Find("(velsdk_callback)"), nullptr);
}

// The payloads are compared as whole strings, so a changed key order fails here even when the JSON
// means the same.
TEST_F(AndroidChannel, PayTrackAndPatchPayloadsKeepTheirKeyOrder) {
  sdk.Pay(3, "p1", "", "");
  EXPECT_EQ(LastPayload("pay"), R"({"productId":"p1","productName":"","productDesc":"","price":3,"currency":"CNY"})");

  sdk.Track("UE", "view_show", SdkValue(std::string("首页")), EventLevel::Level_0);
  EXPECT_EQ(LastPayload("track"), R"({"eventName":"UE","data":{"view_show":"首页"},"level":0})");
  // Numbers stay numbers, but a bool goes out as the text "True" and a null value as 1. Items keep
  // the order in which they were set.
  KVItems items;
  items.Set("n", int32_t{3});
  items.Set("ok", true);
  items.Set("s", SdkValue());
  items.Set("f", 0.5f);
  sdk.Track("e", items, EventLevel::Level_2);
  EXPECT_EQ(LastPayload("track"), R"({"eventName":"e","data":{"n":3,"ok":"True","s":1,"f":0.5},"level":2})");
  sdk.TrackUserProperty("vip", SdkValue(int64_t{7}));
  EXPECT_EQ(LastPayload("trackUserSet"), R"({"vip":7})");

  sdk.ShowPatchAd("home", PatchAdType::Custom, 0.1f, 0.8f, 0.5f, 0.3f);
  // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
  // and hide a wrong order.
  auto j = nlohmann::ordered_json::parse(LastPayload("showPatchAd"));
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"sceneId", "type", "width", "height", "posx", "posy"}));
  EXPECT_EQ(j["sceneId"], "home");
  EXPECT_EQ(j["type"], 2);
  // Fractions of the screen go out multiplied by 100: x 0.1 gives 10 and width 0.5 gives 50. The
  // vertical position is turned round, 1 - (0.8 + 0.3), and a negative result is held at 0.
  EXPECT_NEAR(j["posx"].get<double>(), 10, 1e-4);
  EXPECT_NEAR(j["posy"].get<double>(), 0, 1e-6);  // 1 - 1.1 is below 0
  EXPECT_NEAR(j["width"].get<double>(), 50, 1e-4);
  EXPECT_NEAR(j["height"].get<double>(), 30, 1e-4);
}

// googleAnswer is the expected "id/name" text and stays empty where the Google login is to fail,
// since it is not compared then.
struct LoginCase {
  const char* name;
  std::string message;  // the argument of "OnLoginSuc"
  bool googleSucceeds;
  std::string googleAnswer;
  bool plainSucceeds;
};

// AndroidChannel already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoginRules : public AndroidChannel, public ::testing::WithParamInterface<LoginCase> {};

// Both logins reach the host as separate calls, yet one message settles the two of them, each by
// its own rule. Both start as "pending", so a callback that never ran is seen as such.
TEST_P(LoginRules, OneHostAnswerServesBothPendingLogins) {
  const LoginCase& c = GetParam();
  std::string google = "pending", plain = "pending";
  host.OnCall("login", [](const SimulatedHost::HostCall&) { return engine::JavaReturn{}; });  // answered by hand
  sdk.LoginGoogle([&](const std::string& id, const std::string& name) { google = id + "/" + name; },
                  [&] { google = "fail"; });
  sdk.Login([&] { plain = "success"; }, [&] { plain = "fail"; });
  EXPECT_EQ(host.CountCalls("login"), 2);
  host.Send("OnLoginSuc", c.message);
  e.Frames();
  EXPECT_EQ(google, c.googleSucceeds ? c.googleAnswer : "fail");
  EXPECT_EQ(plain, c.plainSucceeds ? "success" : "fail");
  // Compares two conditions: the SDK's user id is "u1" exactly when the Google login succeeded
  // with that id. A failed case must not leave the id behind.
  EXPECT_EQ(sdk.GetSDKUserID() == "u1", c.googleSucceeds && c.googleAnswer.rfind("u1/", 0) == 0);
}

// The two logins differ in strictness. An id that is empty, missing, "test" or "null" fails the
// Google login while the plain one still succeeds, as any JSON object is enough for it. An empty
// message or an array fails both. Without a username the id stands in for it, hence "u1/u1".
INSTANTIATE_TEST_SUITE_P(
    Sdk, LoginRules,
    ::testing::Values(LoginCase{"Valid", R"({"userId":"u1","username":"Ann","token":"t"})", true, "u1/Ann", true},
                      LoginCase{"NoNameUsesTheId", R"({"userId":"u1"})", true, "u1/u1", true},
                      LoginCase{"EmptyId", R"({"userId":"","username":"a"})", false, "", true},
                      LoginCase{"TestId", R"({"userId":"test","username":"a"})", false, "", true},
                      LoginCase{"NullText", R"({"userId":"null","username":"a"})", false, "", true},
                      LoginCase{"MissingId", R"({"username":"a"})", false, "", true},
                      LoginCase{"EmptyMessage", "", false, "", false},
                      LoginCase{"NotAnObject", "[1,2]", false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A successful purchase is announced as an event whose name is "pay_success" with the product id
// joined on, so a listener hears just the product it asked for: "pay_successp2" stays silent when
// p1 is bought.
TEST_F(AndroidChannel, ScriptedPurchaseDispatchesPaySuccessFollowedByTheProductId) {
  auto* owner = engine::GameObject::Create("shopCell");
  std::vector<std::string> heard;
  EventManager::AddListener(
      "pay_successp1", [&](ArgPtr) { heard.push_back("p1"); }, owner);
  EventManager::AddListener(
      "pay_successp2", [&](ArgPtr) { heard.push_back("p2"); }, owner);
  sdk.Pay(3, "p1", "", "");
  EXPECT_TRUE(heard.empty());  // the answer comes between frames
  e.Frames();
  EXPECT_EQ(heard, (std::vector<std::string>{"p1"}));
  EXPECT_TRUE(engine::Log::Contains("支付成功：p1"));

  EXPECT_EQ(host.CountCalls("track"), 0);  // the shop does not sell "p1": no analytics event
  EXPECT_TRUE(engine::Log::Contains("the shop does not know product id p1"));

  // A product of the shop table: "pay_success" first, then "in_app_product" with the display price.
  int tracksAtDispatch = -1;
  // Reads the call count from inside the dispatch. 0 here and 1 after the frames proves that
  // listeners run before the analytics event goes out; -1 would mean the listener was never
  // reached.
  EventManager::AddListener(
      "pay_successquill_pack_starter", [&](ArgPtr) { tracksAtDispatch = host.CountCalls("track"); }, owner);
  sdk.Pay(12, "quill_pack_starter", "", "");
  e.Frames();
  EXPECT_EQ(tracksAtDispatch, 0);
  ASSERT_EQ(host.CountCalls("track"), 1);
  auto event = nlohmann::ordered_json::parse(LastPayload("track"));
  EXPECT_EQ(event["eventName"], "in_app_product");
  std::vector<std::string> keys;
  for (auto& [k, v] : event["data"].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"pro_id", "pro_pric", "scence", "user_id", "order_id"}));
  // The price comes from the shop table as display text, not from the 12 handed to Pay.
  EXPECT_EQ(event["data"]["pro_pric"], "$5.99");
  EXPECT_EQ(event["data"]["scence"], "商城");
  EXPECT_EQ(event["data"]["user_id"], engine::Device::deviceUniqueIdentifier());

  host.script().paySucceeds = false;
  sdk.Pay(3, "p2", "", "");
  e.Frames();
  // Still the single "p1" from the start: a failed purchase is logged but dispatches no event,
  // although p2 has a listener.
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("支付失败，productId=p2，failedCode=6，failedMsg=purchase cancelled"));
}

// Callers grant the reward in the success callback, so a repeated host message must not run it
// again. Success and fail exclude each other for one showing.
TEST_F(AndroidChannel, RewardedVideoReportsOnceWhateverTheHostRepeats) {
  int success = 0, fail = 0;
  // Makes the host repeat its OnAdResult messages; without protection against repeats the count
  // below would go past 1.
  host.InjectFault("OnAdResult", {SimulatedHost::FaultKind::Duplicate, 0, -1});
  ASSERT_TRUE(sdk.GetVideoFlag());
  sdk.ShowVideo(
      "revive", [&] { ++success; }, [&] { ++fail; });
  e.Frames();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);

  host.script().rewardOutcome = SimulatedHost::AdOutcome::Closed;  // closed before the reward
  sdk.ShowVideo(
      "revive", [&] { ++success; }, [&] { ++fail; });
  e.Frames();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 1);
}

// The close callback is what lets the caller go on, so it has to run even if the ad could not be
// shown. The same holds for native ads, while a rewarded video that fails reports through its fail
// callback.
TEST_F(AndroidChannel, InterstitialShowsAndClosesAndAFailureStillCloses) {
  std::vector<std::string> log;
  sdk.ShowInterstitial(
      "settlement", [&] { log.push_back("show"); }, [&] { log.push_back("close"); });
  e.Frames();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "close"}));

  log.clear();
  host.script().intersOutcome = SimulatedHost::AdOutcome::Failed;
  sdk.ShowInters("settlement", [&] { log.push_back("close"); });
  e.Frames();
  EXPECT_EQ(log, (std::vector<std::string>{"close"}));
  AdEvent("inters", "onAdClose");  // a stray close later runs nothing more
  e.Frames();
  EXPECT_EQ(log.size(), 1u);

  host.script().nativeOutcome = SimulatedHost::AdOutcome::Failed;
  sdk.ShowNativeAd("inout", [&] { log.push_back("native"); });
  e.Frames();
  EXPECT_EQ(log.back(), "native");

  host.script().rewardOutcome = SimulatedHost::AdOutcome::Failed;
  int fail = 0;
  sdk.ShowVideo(
      "revive", [] {}, [&] { ++fail; });
  e.Frames();
  EXPECT_EQ(fail, 1);
}

// With no host application the calls do not fail alike: the ad flags answer false, showing a
// banner logs an error, and Track lets the JavaException through to its caller.
TEST(AndroidBinding, MissingHostMakesAdFlagsFalseShowsLoggedErrorsAndCallsFail) {
  sdktest::SdkEngine bare(sdktest::AndroidSettings(nlohmann::json{{"host.application", "none"}}));
  auto q = std::dynamic_pointer_cast<QervGoogleSdk>(bare.sdk().sdk);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(bare.sdk().GetVideoFlag());
  EXPECT_FALSE(bare.sdk().GetIntersFlag());
  bare.sdk().ShowBanner(BannerType::Bottom);
  EXPECT_TRUE(engine::Log::Contains("[QervAdBridge] showBannerAd failed"));
  EXPECT_THROW(bare.sdk().Track("e", "f", SdkValue(1), EventLevel::Level_0), engine::JavaException);
}

// One callback is held at a time. The second request takes the place of the first, whose callback
// is then never run, so a caller must not count on an answer after another request was made.
TEST_F(AndroidChannel, RemoteConfigGoesToTheLatestRequestOnly) {
  // Holds back the scripted answer, so that both requests are open when the message is sent by
  // hand.
  host.script().answerRemoteConfig = false;
  std::string first = "none", second = "none";
  qerv.RequestRemoteConfig([&](const std::string& t) { first = t; });
  qerv.RequestRemoteConfig([&](const std::string& t) { second = t; });
  host.Send("OnRemoteResult", R"({"score_line":"35"})");
  e.Frames();
  EXPECT_EQ(first, "none");
  EXPECT_EQ(second, R"({"score_line":"35"})");
}

TEST_F(AndroidChannel, ProductListIsCachedAndSubscriptionsAskAgain) {
  host.script().productsJson = R"([{"id":"p1","name":"Pack","price":"$0.99","offerTags":["a"],"type":1}])";
  host.script().subscriptionsJson = R"({"m1":{"productId":"m1","expireTime":1700000000,"expireVaild":true}})";
  std::vector<ProductInfo> products;
  bool ok = false;
  sdk.RequestProductInfo([&](bool s, const std::vector<ProductInfo>& l) { ok = s, products = l; });
  e.Frames();
  ASSERT_TRUE(ok);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0].price, "$0.99");
  EXPECT_EQ(products[0].offerTags, std::vector<std::string>{"a"});
  // No frames follow this call: a cached list is handed over before it returns, and the host's
  // call count stays at 1.
  sdk.RequestProductInfo([&](bool s, const std::vector<ProductInfo>& l) { ok = s, products = l; });
  EXPECT_EQ(host.CountCalls("reqProductInfo"), 1);  // answered from the cache, at once
  EXPECT_EQ(products.size(), 1u);

  std::vector<SubscribeState> states;
  sdk.RequestSubscribeStates([&](bool, const std::vector<SubscribeState>& l) { states = l; }, true);
  e.Frames();
  ASSERT_EQ(states.size(), 1u);
  // The host gives seconds and the state keeps milliseconds: 1700000000 times 1000.
  EXPECT_EQ(states[0].expireTime, 1700000000000);
  EXPECT_TRUE(states[0].expireVaild);
  sdk.RequestSubscribeStates([&](bool, const std::vector<SubscribeState>& l) { states = l; }, true);
  // The same request again does reach the host, unlike the product list, so a lapsed subscription
  // is not hidden by an old answer.
  EXPECT_EQ(host.CountCalls("reqSubStatus"), 2);

  host.script().productsJson = "not json";
  // Without this the cached list from above would answer and the unreadable text would never be
  // asked for.
  qerv.cacheProducts.reset();
  sdk.RequestProductInfo([&](bool s, const std::vector<ProductInfo>& l) { ok = s, products = l; });
  e.Frames();
  // Unreadable text still counts as a success, with an empty list; callers have to check the list
  // and not just the flag.
  EXPECT_TRUE(ok);
  EXPECT_TRUE(products.empty());
}

TEST_F(AndroidChannel, SnapshotAndStoreMessagesAreReadByTheirRules) {
  // Start values that no message below produces, so a callback that did not run cannot pass for a
  // result.
  SaveSnapshotResult saved{-1, "?"};
  qerv.saveSnapshotCallback = [&](const SaveSnapshotResult& r) { saved = r; };
  host.Send("OnSnapshotResult", R"({"type":"save","code":"1005","data":"disk full"})");
  e.Frames();
  // The code travels as text and is turned into a number. Text that is no number, like "x" below,
  // gives 2000 and a message that quotes it, in place of the host's own data.
  EXPECT_EQ(saved.code, 1005);
  EXPECT_EQ(saved.failMsg, "disk full");
  host.Send("OnSnapshotResult", R"({"type":"save","code":"x","data":"disk full"})");
  e.Frames();
  EXPECT_EQ(saved.code, 2000);
  EXPECT_NE(saved.failMsg.find("x"), std::string::npos);

  // The state may be a JSON bool or the word true in capitals; "1" does not count as true.
  auto pay = ParseQervPayResult(R"({"state":"TRUE"})");
  EXPECT_TRUE(pay.state);
  EXPECT_FALSE(ParseQervPayResult(R"({"state":"1"})").state);
  EXPECT_TRUE(ParseQervPayResult(R"({"state":true})").state);
  std::vector<bool> subs;
  qerv.requestSubscribeStatesResult = [&](bool ok, const std::vector<SubscribeState>&) { subs.push_back(ok); };
  host.script().subscriptionsOk = true;
  // This message is bare text, not JSON: "True" reports success and an empty text failure. The
  // callback stays set after the first, so it hears both in the order sent.
  host.Send("OnSubResult", "True");
  host.Send("OnSubResult", "");
  e.Frames();
  EXPECT_EQ(subs, (std::vector<bool>{true, false}));
}

TEST_F(AndroidChannel, HostQueriesMapTheirAnswers) {
  struct NetCase {
    const char* text;
    NetworkType type;
  };
  // Texts outside the known ones, "LTE" among them, fall to UnKnown and not to the nearest type.
  for (auto c : {NetCase{"wifi", NetworkType::WIFI}, NetCase{"4g", NetworkType::_4G}, NetCase{"NO", NetworkType::NO},
                 NetCase{"LTE", NetworkType::UnKnown}, NetCase{"UNKNOWN", NetworkType::UnKnown}}) {
    host.script().networkType = c.text;
    EXPECT_EQ(sdk.GetNetworkType(), c.type) << c.text;
  }
  host.script().crossListJson =
      R"([{"game_type":"t","game_name":"n","game_package":"p","game_pic":"","game_text":"","game_install":1}])";
  EXPECT_TRUE(sdk.GetCrossList("t", 3).empty());  // "game_weight" missing
  host.script().crossListJson =
      R"([{"game_type":"t","game_name":"n","game_package":"p","game_pic":"","game_text":"d","game_install":1,"game_weight":5}])";
  auto list = sdk.GetCrossList("t", 3);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].weight, 5);
  EXPECT_TRUE(list[0].isInstall);
  CrossInfo info = list[0];
  // A cross action without a game type is dropped before it gets to the host, so the count stays
  // 0.
  info.type.clear();
  sdk.CrossAction(CrossActionType::Click, info, "home");
  EXPECT_EQ(host.CountCalls("crossAction"), 0);
  // A failing host method turns into "no value" or false for these queries; the exception does not
  // reach the caller.
  host.FailMethod("getDeviceInfo");
  EXPECT_FALSE(sdk.GetDeviceInfo().has_value());
  host.FailMethod("isPushPermission");
  EXPECT_FALSE(sdk.IsRequirePushPermission());
}

// A message that comes before a callback is set is dropped, not kept for later: "early" has been
// handled in its frame and is not replayed when the callback arrives.
TEST_F(AndroidChannel, InOutMessageReachesTheGameCallbackOnceSet) {
  std::vector<std::string> got;
  host.SendInOut("early");
  e.Frames();
  sdk.SetInOutCallback([&](const std::string& t) { got.push_back(t); });
  host.SendInOut("back");
  e.Frames();
  EXPECT_EQ(got, (std::vector<std::string>{"back"}));
}

TEST(AndroidLogging, DebugMarkerOpensTheLogAndTokensAreRedacted) {
  sdktest::SdkEngine e(sdktest::AndroidSettings());
  // The marker is put in place before e.sdk() is called. LOG_MODE is then asserted first, because
  // with the log closed the checks for absent tokens would pass without proving anything.
  std::ofstream(e.data->path() / "kovrinsdk_debug.bin") << "";
  auto& sdk = e.sdk();
  ASSERT_TRUE(KovrinSdk::LOG_MODE());
  e.host().script().userToken = "very-secret-token";
  sdk.Login([] {}, [] {});
  sdk.Pay(1, "p1", "", "");
  e.Frames();
  // These two show that the messages carrying the tokens really were logged, which gives the
  // absence checks their meaning.
  EXPECT_TRUE(engine::Log::Contains("OnLoginSuc"));
  EXPECT_TRUE(engine::Log::Contains("OnPaySuc"));
  EXPECT_FALSE(engine::Log::Contains("very-secret-token"));
  EXPECT_FALSE(engine::Log::Contains("sim-purchase-token"));
  EXPECT_TRUE(engine::Log::Contains("\"token\":\"***\""));
}

// The marker file is there, but with no host application LOG_MODE stays false.
TEST(AndroidLogging, WithoutAHostTheDebugMarkerIsIgnored) {
  sdktest::SdkEngine e(nlohmann::json{{"host.application", "none"}});
  std::ofstream(e.data->path() / "kovrinsdk_debug.bin") << "";
  e.sdk();
  EXPECT_FALSE(KovrinSdk::LOG_MODE());
}

}  // namespace
