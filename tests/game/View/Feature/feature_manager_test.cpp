/*
 * Tests which features are open for a given progress. A row's unlock_condition is split by
 * semicolons: kind 0 is open, kind 1 looks at cleared levels or one level's record, and kind 2 at
 * a chapter and its stored tasks; need_pass makes the last two stricter. The tests load rows with
 * UseRows or keep the shipped ones, run Init, then change progress and ask again through Open, so
 * the answers follow the live state. The skin shop also has a threshold in SecurePrefs, taken from
 * remote configuration or from the table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "InfoStructures/MusicModeInfo.h"
#include "View/Feature/FeatureManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "game/Runtime/sdk_test_support.h"

using engine::SecurePrefs;

namespace {

FeatureConfig Feature(int id, const std::string& name, const std::string& rule, bool needPass) {
  FeatureConfig row;
  row.id = id;
  row.feature_name = name;
  row.unlock_condition = rule;
  row.need_pass = needPass;
  return row;
}

struct Features : ::testing::Test {
  sdktest::SdkEngine e{sdktest::AndroidSettings()};
  void SetUp() override { engine::Log::Clear(); }
  // The record the game reads: the mode the level's row plays.
  static MusicModeInfo Record(int level) { return MusicManager::Instance().NormalRecord(level); }
  static bool Open(const std::string& name) { return FeatureManager::GetFeatureUnlock(name, false); }
  std::vector<nlohmann::json> UserSets() {
    std::vector<nlohmann::json> out;
    for (auto& c : e.host().CallsTo("trackUserSet")) out.push_back(nlohmann::json::parse(c.payload));
    return out;
  }
};

}  // namespace

TEST_F(Features, KindOneCountsClearedLevelsOrNamesALevel) {
  // The number in "1;10" is a count of cleared levels, while "1;104" and "1;104_x" point at level
  // 104; with need_pass that level must have been won, not just unlocked.
  FeatureConfig::UseRows({Feature(1, "ten", "1;10", false), Feature(2, "level", "1;104_x", false),
                          Feature(3, "passed", "1;104", true), Feature(4, "always", "0;5", true),
                          Feature(5, "blank", "", false)});
  FeatureManager::Init();
  MusicManager::Instance().levelclear = 9;
  EXPECT_FALSE(Open("ten"));
  MusicManager::Instance().levelclear = 10;
  EXPECT_TRUE(Open("ten"));

  EXPECT_FALSE(Open("level"));  // level 104 is locked
  EXPECT_FALSE(Open("passed"));
  Record(104).SetUnlock(true);
  EXPECT_TRUE(Open("level"));
  EXPECT_FALSE(Open("passed"));    // unlocked but never won
  Record(104).SetScore(500);
  EXPECT_TRUE(Open("passed"));

  EXPECT_TRUE(Open("always"));
  EXPECT_TRUE(Open("blank"));
  EXPECT_FALSE(Open("no_such_feature"));
  EXPECT_TRUE(engine::Log::Contains("not find feature:no_such_feature"));
}

// Level 104 plays its second difficulty: the rule reads that record, not the first difficulty's.
TEST_F(Features, ALevelRuleReadsTheRecordOfTheDifficultyTheLevelPlays) {
  FeatureConfig::UseRows({Feature(1, "passed", "1;104", true)});
  FeatureManager::Init();
  // The second argument picks the difficulty, 0 for the first and 1 for the second; both records
  // get the same unlock and score, so the difficulty is the one difference between them.
  MusicModeInfo other(0, 0);
  other.SetId(104);
  other.SetUnlock(true);
  other.SetScore(500);
  EXPECT_FALSE(Open("passed"));
  MusicModeInfo played(0, 1);
  played.SetId(104);
  played.SetUnlock(true);
  played.SetScore(500);
  EXPECT_TRUE(Open("passed"));
}

TEST_F(Features, KindTwoReadsTheChapterOrItsStoredTasks) {
  FeatureConfig::UseRows({Feature(1, "task", "2;101;101004", false), Feature(2, "chapter", "2;101;101004", true),
                          Feature(3, "broken", "2;101", false)});
  FeatureManager::Init();
  MainTask::Init();
  EXPECT_FALSE(Open("task"));
  EXPECT_FALSE(Open("chapter"));
  // The stored task list is comma-separated; the empty entry in the middle must not stop the
  // search before 101004.
  SecurePrefs::SetString("taskProgress101", "101001,,101004,");
  EXPECT_TRUE(Open("task"));
  EXPECT_FALSE(Open("chapter"));
  MainTask::inst->chapter = 102;
  // need_pass makes this row wait until the chapter has moved on from 101, even with its task
  // stored.
  EXPECT_TRUE(Open("chapter"));
  EXPECT_FALSE(FeatureManager::GetFeatureUnlock("chapter", true));  // the chapter when Init ran
  EXPECT_FALSE(Open("broken"));
}

TEST_F(Features, TheSkinShopThresholdComesFromRemoteConfigurationOnce) {
  struct Case {
    std::string remote;
    int stored;
    std::string reported;
  };
  // The stored and the reported value can differ: "112" stores 12 and is reported as default,
  // while "100" stores 0 and is reported as 0.
  for (const Case& c : {Case{"12", 12, "12"}, Case{"112", 12, "default"}, Case{"100", 0, "0"}}) {
    // The key is removed so that a case does not start from the value stored by the one before.
    SecurePrefs::DeleteKey("scene_shop_unlock");
    e.host().ClearCalls();
    FeatureManager::SetShopUnlock(c.remote);
    EXPECT_EQ(SecurePrefs::GetInt("scene_shop_unlock", -1), c.stored) << c.remote;
    auto sets = UserSets();
    ASSERT_EQ(sets.size(), 1u) << c.remote;
    EXPECT_EQ(sets[0], nlohmann::json({{"scene_shop_unlock", c.reported}})) << c.remote;
  }
  // A threshold of 0 opens the skin shop at once (the shipped rule is "1;5").
  FeatureManager::Init();
  // The last case left 0 stored, and Init keeps it in place of the row's 5, so no cleared level is
  // needed.
  EXPECT_EQ(MusicManager::Instance().levelclear, 0);
  EXPECT_TRUE(Open("skin_shop"));
}

TEST_F(Features, WithoutARemoteValueTheTableThresholdIsStoredAndReportedAsDefault) {
  FeatureManager::Init();
  // These frames give the remote request time to end; without a value from it the row's 5 is
  // stored.
  e.Frames(2);
  EXPECT_EQ(SecurePrefs::GetInt("scene_shop_unlock", -1), 5);
  auto sets = UserSets();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back(), nlohmann::json({{"scene_shop_unlock", "default"}}));
  MusicManager::Instance().levelclear = 4;
  EXPECT_FALSE(Open("skin_shop"));
  MusicManager::Instance().levelclear = 5;
  EXPECT_TRUE(Open("skin_shop"));

  // A second start with the value stored asks nothing and keeps it.
  SecurePrefs::SetInt("scene_shop_unlock", 7);
  FeatureManager::Init();
  e.Frames(2);
  // 7 differs from the table's 5, so an overwrite would show here.
  EXPECT_EQ(SecurePrefs::GetInt("scene_shop_unlock", -1), 7);
}

TEST_F(Features, ARemoteThresholdThatIsNotANumberKeepsTheTablesOwn) {
  e.host().script().remoteConfig = R"({"scene_shop_unlock":"soon"})";
  FeatureManager::Init();
  e.Frames(2);
  EXPECT_EQ(SecurePrefs::GetInt("scene_shop_unlock", -1), 5);
  EXPECT_TRUE(engine::Log::Contains("remote scene_shop_unlock is not a number: soon"));
}

TEST_F(Features, TheShippedRowsOpenWithProgress) {
  FeatureManager::Init();
  MainTask::Init();
  EXPECT_EQ(FeatureManager::inst->name_features.size(), 10u);
  // The entries keep an order, so the first one can be checked by name.
  EXPECT_EQ(FeatureManager::inst->name_features.entries().front().first, FeatureName::main_task);
  EXPECT_FALSE(Open(FeatureName::daily_bonus));  // 1;102 with need_pass
  Record(102).SetScore(900);
  EXPECT_TRUE(Open(FeatureName::daily_bonus));
  EXPECT_FALSE(Open(FeatureName::street));  // 2;101;101012
  SecurePrefs::SetString("taskProgress101", "101012,");
  EXPECT_TRUE(Open(FeatureName::street));
}
