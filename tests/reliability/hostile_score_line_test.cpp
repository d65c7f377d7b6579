// A remote "score_line" the game cannot use is refused in the log, the default stays, and a usable
// value afterwards still applies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "AdditionalFunctions/SdkHelper.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "game/Runtime/sdk_test_support.h"

TEST(HostileScoreLine, ValuesOutsideTheRangeAreRefusedAndTheDefaultStays) {
  // As texts and as numbers; the log quotes the value as it came.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {"0", "0"}, {"-5", "-5"},       {"900", "900"},       {0, "0"},      {-5, "-5"}, {900, "900"},
      {"", ""},   {"1e400", "1e400"}, {"\"35\"", "\"35\""}, {"abc", "abc"}};
  for (const auto& [bad, logged] : cases) {
    SCOPED_TRACE(bad.dump());
    sdktest::SdkEngine e{sdktest::AndroidSettings()};
    e.host();
    engine::Log::Clear();
    SdkHelper::set_remoteStr(nlohmann::json{{"score_line", bad}}.dump());
    e.Frames();
    EXPECT_TRUE(engine::Log::Contains(std::string("remote score_line out of range, default kept: ") + logged));
    EXPECT_FALSE(engine::SecurePrefs::HasKey("decisionP"));
  }
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  e.host();
  SdkHelper::set_remoteStr(R"({"score_line":"40"})");
  EXPECT_FLOAT_EQ(engine::SecurePrefs::GetFloat("decisionP"), 0.40f);
}
