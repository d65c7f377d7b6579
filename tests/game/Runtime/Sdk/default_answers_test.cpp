/*
 * Pins down what the SDK facade answers when no real channel is bound, then the facade's own
 * rules. The first half is a table: each row makes its calls on a fresh SDK and turns the outcome
 * into text, which one parameterised test compares. The second half puts small implementations
 * derived from DemoSdk into the facade to see what gets through to them, and checks channel
 * fallback, the single instance, one-time callbacks and the remote config time-out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"
#include "Runtime/Sdk/ActionHandler.h"
#include "Runtime/Sdk/DemoSdk.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;

namespace {

// One default answer of the operations with no channel bound: what the call gave, as text.
struct DefaultCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Gives back its text without running frames, so a callback that answered later would be missed.
  // That makes each row also a check that the default answer comes at once.
  std::function<std::string(KovrinSdk&)> run;
  std::string expected;
};

// Joins the calls in the order they were made, so {"show", "close"} gives "show,close" and a
// missing, extra or swapped call changes the text.
std::string Calls(std::vector<std::string>& log) {
  std::string s;
  for (auto& e : log) s += (s.empty() ? "" : ",") + e;
  return s;
}

class DefaultAnswers : public ::testing::TestWithParam<DefaultCase> {};

// Where "none" is the start value it stands for a callback that never ran, which an empty answer
// could otherwise be mistaken for.
const DefaultCase kDefaults[] = {
    {"ShowVideoFails",
     [](KovrinSdk& s) {
       std::vector<std::string> log;
       s.ShowVideo(
           "revive", [&] { log.push_back("success"); }, [&] { log.push_back("fail"); });
       return Calls(log);
     },
     "fail"},
    {"ShowIntersClosesAtOnce",
     [](KovrinSdk& s) {
       std::vector<std::string> log;
       s.ShowInters("settlement", [&] { log.push_back("close"); });
       return Calls(log);
     },
     "close"},
    {"ShowInterstitialShowsThenCloses",
     [](KovrinSdk& s) {
       std::vector<std::string> log;
       s.ShowInterstitial(
           "MainView", [&] { log.push_back("show"); }, [&] { log.push_back("close"); });
       return Calls(log);
     },
     "show,close"},
    {"NativeWithCloseCloses",
     [](KovrinSdk& s) {
       std::vector<std::string> log;
       s.ShowNativeAd("inout", [&] { log.push_back("close"); });
       return Calls(log);
     },
     "close"},
    {"FlagsAreFalse",
     [](KovrinSdk& s) {
       // One digit for each flag in the order video, inters, native, reward inters, so a failure
       // shows which of them was set.
       return std::string(s.GetVideoFlag() ? "1" : "0") + (s.GetIntersFlag() ? "1" : "0") +
              (s.GetNativeFlag() ? "1" : "0") + (s.GetRewardIntersFlag() ? "1" : "0");
     },
     "0000"},
    {"RemoteConfigIsEmptyAtOnce",
     [](KovrinSdk& s) {
       std::string got = "none";
       // The brackets make an empty text visible: "[]" is an answer with nothing in it.
       s.RequestRemoteConfig([&](const std::string& t) { got = "[" + t + "]"; }, 3);
       return got;
     },
     "[]"},
    {"ProductInfoFailsWithEmptyList",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.RequestProductInfo([&](bool ok, const std::vector<ProductInfo>& l) {
         got = std::string(ok ? "true" : "false") + "/" + std::to_string(l.size());
       });
       return got;
     },
     "false/0"},
    {"SubscribeStatesFailWithEmptyList",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.RequestSubscribeStates(
           [&](bool ok, const std::vector<SubscribeState>& l) {
             got = std::string(ok ? "true" : "false") + "/" + std::to_string(l.size());
           },
           true);
       return got;
     },
     "false/0"},
    {"LoginGoogleAnswersTheConfiguredIdentity",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.LoginGoogle([&](const std::string& id, const std::string& name) { got = id + "/" + name; },
                     [&] { got = "fail"; });
       return got;
     },
     "12345353w4/sufjbsjf"},
    {"LoginSucceeds",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.Login([&] { got = "success"; }, [&] { got = "fail"; });
       return got;
     },
     "success"},
    {"HasExitAndChannelName",
     [](KovrinSdk& s) {
       return std::string(s.HasExit() ? "exit" : "-") + "/" + std::to_string(static_cast<int>(s.GetChannelName())) +
              "/" + s.GetNetWorkCountryIso();
     },
     "exit/-1/unknown"},
    {"RestoreFailsWithText",
     [](KovrinSdk& s) {
       std::string got;
       s.RestoreCompletedPayInfo([] {}, [&](const std::string& e) { got = e; });
       return got;
     },
     "no support in  current app channel"},
    {"ShareFails",
     [](KovrinSdk& s) {
       std::string got;
       s.Share([] {}, [&](int code, const std::string& e) { got = std::to_string(code) + " " + e; });
       return got;
     },
     "-1 不支持分享"},
    {"ShareTaskNotSupported",
     [](KovrinSdk& s) {
       std::string got;
       s.UploadShareTask(
           "t", "u", "e", [] {}, [&](const std::string& e) { got = e; });
       return got;
     },
     "not support"},
    {"RecordShareNotSupported",
     [](KovrinSdk& s) {
       std::string got;
       s.ShareRecord([] {}, [&](const std::string& e) { got = e; }, [] {}, "t", {});
       // StopRecord must report false, since no recording was ever started by the failed share.
       return got + (s.StopRecord() ? "/stopped" : "/not-stopped");
     },
     "no support/not-stopped"},
    {"ImRankAnswersFalse",
     [](KovrinSdk& s) {
       std::string got;
       s.SetImRankData({}, [&](bool ok, const std::string& m) { got = (ok ? "true " : "false ") + m; });
       return got;
     },
     "false SetImRankData 空实现!"},
    {"AssetDeliveryAnswersEmpty",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.RequestAssetDelivery("pad_a",
                              [&](const std::string& c, const std::string& d) { got = "[" + c + "|" + d + "]"; });
       // The path is added behind the callback's text, so "[|]" also proves that GetAssetPath gave
       // an empty string.
       return got + s.GetAssetPath("pad_a");
     },
     "[|]"},
    {"GamesServicesLoginNotPassed",
     [](KovrinSdk& s) {
       std::string got;
       s.LoginGooglePlayGame(
           [&](const LoginGooglePlayGameResult& r) { got = std::to_string(r.code) + " " + r.failMsg; });
       return got;
     },
     "2000 login no pass"},
    {"FeatureWhitelistFails",
     [](KovrinSdk& s) {
       std::string got = "none";
       s.GetFeatureWhitelist([&](const std::vector<std::string>&) { got = "success"; }, [&] { got = "fail"; });
       return got;
     },
     "fail"},
    {"CloudSaveUsesTheLocalStore",
     [](KovrinSdk& s) {
       std::string got;
       // The init callback assigns and the read below appends, so the expected text holds only if
       // initialising answered first. A key that was never written reads as version 0 with empty
       // content, not as a failure.
       s.CloudArchive_Initialize([&] { got = "init"; }, nullptr);
       s.CloudArchive_GetData(
           "missing",
           [&](const CloudArchiveGetDateResult& r) {
             got += " " + r.Key + ":" + std::to_string(r.Version) + ":[" + r.Content + "]";
           },
           nullptr);
       return got;
     },
     "init missing:0:[]"},
    {"UserIdsAreTheDeviceId",
     [](KovrinSdk& s) {
       const std::string id = engine::Device::deviceUniqueIdentifier();
       auto info = s.GetDeviceInfo();
       // The device id serves as user id and as both spellings of the advertising id. info is
       // tested before its fields are read, as the device info can be absent.
       return std::string(s.GetSDKUserID() == id ? "user " : "? ") + (s.GetDeviceUniqueID() == id ? "device " : "? ") +
              (info && info->GAID == id && info->gaid == id ? "gaid" : "?");
     },
     "user device gaid"},
};

TEST_P(DefaultAnswers, WithNoChannelBound) {
  sdktest::SdkEngine e;
  EXPECT_EQ(GetParam().run(e.sdk()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sdk, DefaultAnswers, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Records what reaches the implementation.
struct RecordingSdk : DemoSdk {
  std::vector<std::pair<std::string, KVItems>> tracked;
  // The tests call the facade's other forms, the single field and the key/value list; they all end
  // in this overload, which is why recording here is enough.
  void Track(const std::string& eventName, const KVItems& items, EventLevel) override {
    tracked.emplace_back(eventName, items);
  }
};

// Without a channel a caller of Pay gets neither success nor failure. After five frames the Java
// bridge must still have no message waiting.
TEST(SdkFacade, PayIsOnlyLoggedAndNothingEverArrives) {
  sdktest::SdkEngine e;
  e.sdk().Pay(3, "p1", "", "");
  e.Frames(5);
  EXPECT_EQ(e.eng.Service<engine::JavaBridge>().Pending(), 0u);
}

TEST(SdkFacade, EventPairsSkipEmptyKeysAndTheLastUnpairedElement) {
  sdktest::SdkEngine e;
  auto rec = std::make_shared<RecordingSdk>();
  e.sdk().sdk = rec;
  // Read in pairs: "a" with 1 is kept, the empty key with 2 is skipped, and "b" has no partner, so
  // one item is left.
  std::vector<SdkValue> list{SdkValue("a"), SdkValue(1), SdkValue(""), SdkValue(2), SdkValue("b")};
  e.sdk().DoEventMultiple("e", &list);
  e.sdk().Track("e2", "f", SdkValue(), EventLevel::Level_0);
  // A null list still sends the event, just without items; that is the third record checked below.
  e.sdk().DoEventMultiple("e3", nullptr);
  ASSERT_EQ(rec->tracked.size(), 3u);
  ASSERT_EQ(rec->tracked[0].second.Count(), 1u);
  EXPECT_EQ(ToText(*rec->tracked[0].second.Find("a")), "1");
  EXPECT_EQ(*rec->tracked[1].second.Find("f"), SdkValue(int32_t{1}));  // a null value goes as 1
  EXPECT_TRUE(rec->tracked[2].second.empty());
}

TEST(SdkFacade, UnboundChannelFallsBackToDemoWithAnErrorAndUnknownVersion) {
  // Each channel gets an engine of its own, so the instance and the settings of the round before
  // do not carry over.
  for (const char* channel : {"Unknown", "Test", "Quon"}) {
    sdktest::SdkEngine e(nlohmann::json{{"sdk.channel", channel}});
    auto& sdk = e.sdk();
    EXPECT_NE(dynamic_cast<DemoSdk*>(sdk.sdk.get()), nullptr) << channel;
    EXPECT_EQ(sdk.sdkListener, nullptr);
    EXPECT_TRUE(engine::Log::Contains(std::string("未绑定SDK Class Channel:") + channel)) << channel;
    EXPECT_EQ(sdk.GetVersionCode(), "1.0.0.230830_unknown_release");
    ASSERT_TRUE(sdk.localHostCloudArchiveServer);
    // The cloud store does not depend on a bound channel: saves work on the fallback too.
    EXPECT_TRUE(sdk.localHostCloudArchiveServer->IsRunning);
  }
}

TEST(SdkFacade, InstanceIsMadeOnceAndForgottenOnRequest) {
  sdktest::SdkEngine e;
  KovrinSdk* a = KovrinSdk::Instance();
  EXPECT_EQ(KovrinSdk::Instance(), a);
  EXPECT_EQ(engine::GameObject::Find("KovrinSdk"), a->gameObject());
  KovrinSdk::SetInstanceNull();
  // Asked before Instance() is called again, because that call makes a new object and would hide
  // whether the old one was forgotten.
  EXPECT_FALSE(KovrinSdk::HasInstance());
  EXPECT_NE(KovrinSdk::Instance(), a);
}

// The second argument, or the sole one for a handler without values, says whether the callback is
// cleared after the call. h counts once and its second call does nothing; plain counts on false,
// keeps its callback, counts on true and is then empty: 1 + 2 = 3.
TEST(SdkFacade, ActionHandlerInvokedTwiceWithClearCompletesOnce) {
  int n = 0;
  ActionHandler<std::string> h([&](std::string) { ++n; });
  h.Invoke("a", true);
  h.Invoke("b", true);
  ActionHandler<> plain([&] { ++n; });
  plain.Invoke(false);
  plain.Invoke(true);
  plain.Invoke(true);
  EXPECT_EQ(n, 3);
}

TEST(SdkFacade, CreateInstanceRefusesAClassOfAnotherKind) {
  sdktest::SdkEngine e;
  EXPECT_NE(KovrinSdk::CreateInstance<IOnPayResult>(KovrinSdk::PAY_RESULT_CLASS_NAME), nullptr);
  // A class that exists but is of another kind is refused just like an unknown name: by an
  // exception, so callers never get a null to check for.
  EXPECT_THROW(KovrinSdk::CreateInstance<IOnPayResult>("Kovrin.DemoSdk"), std::runtime_error);
  EXPECT_THROW(KovrinSdk::CreateInstance<BaseSdk>("Kovrin.Missing"), std::runtime_error);
}

TEST(SdkFacade, RemoteConfigAnswerAfterTheTimeOutIsDropped) {
  sdktest::SdkEngine e;
  struct LateSdk : DemoSdk {
    ActionOf<std::string> pending;
    // Keeps the callback and does not answer, which leaves the time-out to end the request and
    // lets the test answer afterwards.
    void RequestRemoteConfig(ActionOf<std::string> c) override { pending = std::move(c); }
  };
  auto late = std::make_shared<LateSdk>();
  e.sdk().sdk = late;
  std::vector<std::string> got;
  e.sdk().RequestRemoteConfig([&](const std::string& t) { got.push_back("[" + t + "]"); }, 3);
  // The limit of 3 seconds falls near frame 180 at 60 frames a second: nothing yet after 179, the
  // empty answer by 181.
  e.Frames(179);
  EXPECT_TRUE(got.empty());
  e.Frames(2);
  ASSERT_EQ(got.size(), 1u);
  // The request is already over, so the late text must be ignored: the caller keeps the one "[]"
  // and is not called twice.
  late->pending("{\"a\":\"b\"}");
  EXPECT_EQ(got, (std::vector<std::string>{"[]"}));
}

}  // namespace
