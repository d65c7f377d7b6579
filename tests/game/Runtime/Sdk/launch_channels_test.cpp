/*
 * Runs the launch sequence once per channel against the platform layer: SDK start, an analytics
 * event, a remote config lookup, an interstitial and a banner. The requests are issued back to
 * back, then 600 simulated frames (10 s) pass in which their callbacks must arrive.
 */
#include <gtest/gtest.h>

#include "AdditionalFunctions/SdkHelper.h"
#include "engine/prefs/secure_prefs.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;

namespace {

// What the launch sequence and the first screens ask of the platform layer, on each channel.
class LaunchOnChannel : public ::testing::TestWithParam<const char*> {};

TEST_P(LaunchOnChannel, StartUpRemoteConfigAdsAndAnalyticsAllAnswer) {
  nlohmann::json settings = nlohmann::json::object();
  // An empty parameter leaves the channel unset, so that run covers the default one.
  if (*GetParam()) settings["sdk.channel"] = GetParam();
  sdktest::SdkEngine e(settings);
  bool inited = false;
  KovrinSdk::Instance()->InitSdk([&] { inited = true; }, nullptr);
  EXPECT_TRUE(inited);
  SdkHelper::Track("startAPP_loading", "view_state", "首帧");
  // Only the success callback sets it, so answered without a value means the failure callback ran.
  std::optional<std::string> skin;
  bool answered = false;
  SdkHelper::GetRemoteInfo(
      "level_skin", [&](const std::string& v) { skin = v, answered = true; }, [&] { answered = true; });
  std::string returned;
  KovrinSdk::Instance()->SetInOutCallback([&](const std::string& t) { returned = t; });
  int closes = 0;
  SdkHelper::ShowInters("settlement", [&] { ++closes; });
  SdkHelper::ShowBanner();
  e.Frames(600);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(skin.has_value());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine::SecurePrefs::GetString("guide_version"), "1.0.9");
}

INSTANTIATE_TEST_SUITE_P(Sdk, LaunchOnChannel, ::testing::Values("", "QervGoogle"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Default"); });

}  // namespace
