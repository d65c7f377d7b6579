/*
 * Drives SdkHelper against a simulated host that records each call and answers from a script.
 * Tests set the script, call the helper and run frames so that the host's answers arrive, then
 * look at the callbacks, the stored preferences and the recorded payloads. Between them they cover
 * remote settings, event tracking, ads and the parsing of remote texts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/CoroutineManager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/secure_prefs.h"
#include "game/Runtime/sdk_test_support.h"

using Kovrin::SdkValue;

namespace {

struct SdkHelperOnAndroid : ::testing::Test {
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  // Refers into e, so it has to be declared after it.
  engine::SimulatedHost& host = e.host();
  // Parsed payloads are compared as JSON values, so the order of keys and the spacing do not
  // matter.
  std::vector<nlohmann::json> UserSets() {
    std::vector<nlohmann::json> out;
    for (auto& c : host.CallsTo("trackUserSet")) out.push_back(nlohmann::json::parse(c.payload));
    return out;
  }
};

TEST_F(SdkHelperOnAndroid, FirstRemoteAnswerAppliesScoreLineAndGuideVersionOnce) {
  // The score line is a percentage: "35" is stored as 0.35. The answer has no guide_version, so
  // that setting falls back to 1.0.9.
  host.script().remoteConfig = R"({"score_line":"35","level_skin":"2002"})";
  std::string skin;
  SdkHelper::GetRemoteInfo(
      "level_skin", [&](const std::string& v) { skin = v; }, [] {});
  e.Frames();
  EXPECT_EQ(skin, "2002");
  EXPECT_FLOAT_EQ(engine::SecurePrefs::GetFloat("decisionP"), 0.35f);
  EXPECT_EQ(engine::SecurePrefs::GetString("guide_version"), "1.0.9");
  auto sets = UserSets();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0], nlohmann::json({{"score_line", "35"}}));
  EXPECT_EQ(sets[1], nlohmann::json({{"guide_version", "1.0.9"}}));

  // The cache answers now, and a later answer with other values changes neither setting.
  SdkHelper::GetRemoteInfo(
      "score_line", [](const std::string&) {}, [] {});
  EXPECT_EQ(host.CountCalls("reqRemoteConfig"), 1);
  SdkHelper::set_remoteStr(R"({"score_line":"50","guide_version":"2.0"})");
  EXPECT_FLOAT_EQ(engine::SecurePrefs::GetFloat("decisionP"), 0.35f);
  EXPECT_EQ(engine::SecurePrefs::GetString("guide_version"), "1.0.9");
}

TEST_F(SdkHelperOnAndroid, ScoreLineOutsideTheSaneRangeKeepsTheDefault) {
  // Covers values that are too large, negative, zero, not a number and not numeric at all. None is
  // stored, and the user property reports "default" instead.
  for (const char* bad : {"500", "-3", "0", "NaN", "abc", "1e9"}) {
    SdkHelper::set_remoteStr(nlohmann::json{{"score_line", bad}}.dump());
    EXPECT_FALSE(engine::SecurePrefs::HasKey("decisionP")) << bad;
    EXPECT_EQ(UserSets().front(), nlohmann::json({{"score_line", "default"}})) << bad;
    // Needed because front() above must see the report of the current round, not one from an
    // earlier value.
    host.ClearCalls();
  }
}

TEST_F(SdkHelperOnAndroid, LateRemoteAnswerGivesTheDefaultAndTheNextLookupAsksAgain) {
  host.InjectFault("OnRemoteResult", {engine::SimulatedHost::FaultKind::Late, 400});
  host.script().remoteConfig = R"({"music_list":"x"})";
  int defaults = 0, hits = 0;
  SdkHelper::GetRemoteInfo(
      "music_list", [&](const std::string&) { ++hits; }, [&] { ++defaults; });
  // Long enough for the lookup to give up waiting: it calls the default once and settles the guide
  // version, while the remote text stays empty.
  e.Frames(181);
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(SdkHelper::remoteStr(), "");
  EXPECT_EQ(engine::SecurePrefs::GetString("guide_version"), "1.0.9");
  e.Frames(300);  // the late answer arrives and is dropped
  EXPECT_EQ(hits, 0);
  // The dropped answer was not cached, so this lookup has to send a second request, which is
  // answered in time.
  SdkHelper::GetRemoteInfo(
      "music_list", [&](const std::string&) { ++hits; }, [&] { ++defaults; });
  e.Frames();
  EXPECT_EQ(host.CountCalls("reqRemoteConfig"), 2);
  EXPECT_EQ(hits, 1);
}

TEST_F(SdkHelperOnAndroid, TrackSendsPairsAtLevelZeroAndNothingForAnOddList) {
  // Three items leave "level_status" without a value, and the whole event is dropped rather than
  // sent with the pairs that are complete.
  SdkHelper::Track("level", {SdkValue("level_id"), SdkValue(101), SdkValue("level_status")});
  EXPECT_EQ(host.CountCalls("track"), 0);
  SdkHelper::Track("level", {SdkValue("level_id"), SdkValue(101), SdkValue("level_status"), SdkValue("win")});
  SdkHelper::Track("UE", "button", "start");
  auto calls = host.CallsTo("track");
  ASSERT_EQ(calls.size(), 2u);
  // Compared as text, so the order of the keys is part of what is checked.
  EXPECT_EQ(calls[0].payload, R"({"eventName":"level","data":{"level_id":101,"level_status":"win"},"level":0})");
  EXPECT_EQ(calls[1].payload, R"({"eventName":"UE","data":{"button":"start"},"level":0})");
}

TEST_F(SdkHelperOnAndroid, AdsGoThroughTheChannelWhenReadyAndNativeWaitsOnUnscaledTime) {
  engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
  int success = 0, closed = 0, noad = 0;
  SdkHelper::ShowVideo(
      "revive", [&] { ++success; }, [] {}, [&] { ++noad; });
  SdkHelper::ShowInters("settlement", [&] { ++closed; });
  EXPECT_EQ(closed, 0);  // closes when the host closes the ad
  e.Frames();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(closed, 1);

  // With no ad ready, both callbacks come within the call, without a frame in between: the video
  // reports that there is no ad, and the interstitial counts as closed so that its caller can go
  // on. The host sees no second reward call.
  host.script().rewardReady = false;
  host.script().intersReady = false;
  SdkHelper::ShowVideo(
      "revive", [&] { ++success; }, [] {}, [&] { ++noad; });
  SdkHelper::ShowInters("settlement", [&] { ++closed; });
  EXPECT_EQ(noad, 1);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(host.CountCalls("showRewardAd"), 1);

  // Scaled time now stands still, so a wait based on it would never end. The native ad is still
  // held back after 10 frames and has been shown after 25.
  engine::Time::set_timeScale(0);
  int native = 0;
  SdkHelper::ShowNative([&] { ++native; });
  e.Frames(10);
  EXPECT_EQ(host.CountCalls("showNativeAd"), 0);
  e.Frames(15);
  EXPECT_EQ(host.CountCalls("showNativeAd"), 1);
  e.Frames();
  EXPECT_EQ(native, 1);
}

TEST(SdkHelperParse, RemoteTextsThatAreNotObjectsOfTextsGiveTheDefault) {
  sdktest::SdkEngine e;
  struct Case {
    const char* json;
    const char* answer;
  };
  // Only an object that holds k as a text or a number gives a value, and the number 29 arrives as
  // the text "29". Blank or broken text, an array, a null and a missing key all lead to the
  // default callback.
  for (auto c : {Case{"", "default"}, Case{"  ", "default"}, Case{"[1]", "default"}, Case{"{bad", "default"},
                 Case{R"({"k":null})", "default"}, Case{R"({"j":"1"})", "default"}, Case{R"({"k":"v"})", "v"},
                 Case{R"({"k":29})", "29"}}) {
    // Starts empty, which matches none of the expected answers, so a parse that calls neither
    // callback fails the check.
    std::string got;
    SdkHelper::ParseRemoteStr(
        c.json, "k", [&](const std::string& v) { got = v; }, [&] { got = "default"; });
    EXPECT_EQ(got, c.answer) << c.json;
  }
}

}  // namespace
