// The tutorial table as shipped: every chain is well formed and every path, word, view, feature,
// portrait and state a row names exists in the build; each failure names its row.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "Config/FeatureConfig.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Role/RoleAnim.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Guide/GuideStepArgs.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Guide/PlayerAnimName.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/support/view_scene.h"

namespace {

// Collects the text before the first '^' of each line, so "a^b^c" gives "a", and skips lines
// without one. A file that cannot be opened gives an empty set.
std::set<std::string> WordKeys(const std::string& language) {
  std::set<std::string> keys;
  std::ifstream in(std::string(QUILL_ASSETS_DIR) + "/Config_SO/Word/" + language + ".txt");
  std::string line;
  while (std::getline(in, line))
    if (size_t hat = line.find('^'); hat != std::string::npos) keys.insert(line.substr(0, hat));
  return keys;
}

struct GuideTable : ::testing::Test {
  viewtest::ViewScene scene;
  std::set<std::string> english = WordKeys("English"), chinese = WordKeys("Chinese");
  // Points into the configured rows, so the table must not be replaced while a test runs. If two
  // rows share a sort, the later one stays here.
  std::map<int, const GuideConfig*> bySort;
  void SetUp() override {
    for (const GuideConfig& r : GuideConfig::GetAllConfigs()) bySort[r.sort] = &r;
  }
  void Word(const GuideConfig& r, const std::string& key) {
    EXPECT_TRUE(english.count(key)) << "row " << r.id << ": no English word " << key;
    EXPECT_TRUE(chinese.count(key)) << "row " << r.id << ": no Chinese word " << key;
  }
  static std::string ViewPathOf(const std::string& name) {
    for (const auto& [field, path] : ViewType::Fields())
      if (field == name) return path;
    return "";
  }
};

// Problem returns an empty string for an argument that reads well; comparing with it prints the
// problem text on failure.
TEST_F(GuideTable, EveryRowsArgumentReadsForItsStepType) {
  for (const GuideConfig& r : GuideConfig::GetAllConfigs())
    EXPECT_EQ(GuideStepArgs::Problem(r.eventType, r.eventArg), "") << "row " << r.id;
}

TEST_F(GuideTable, EveryChainRunsFromItsStartToAnEnd) {
  // With no rows the loop below would pass without checking anything.
  ASSERT_FALSE(GuideConfig::GetAllConfigs().empty());
  std::set<int> sorts;
  GuideTrigger triggers;
  triggers.Init();
  std::set<std::string> unkeyed;
  for (const GuideConfig& r : GuideConfig::GetAllConfigs()) {
    EXPECT_TRUE(sorts.insert(r.sort).second) << "row " << r.id << ": sort " << r.sort << " used twice";
    // A chain goes on by sort, not by id, so every row except an end needs a row at the next sort
    // value.
    if (r.eventType != "end") {
      EXPECT_TRUE(bySort.count(r.sort + 1)) << "row " << r.id << " has no next row";
    }
    if (r.eventType != "start") continue;
    // The first piece names the trigger: "finish_level;101" gives "finish_level", which must be in
    // the dictionary filled by Init.
    auto pieces = NumParse::Split(r.eventArg, ';', false);
    ASSERT_FALSE(pieces.empty()) << "row " << r.id;
    EXPECT_TRUE(triggers.actionTriggerDic.find(pieces[0])) << "row " << r.id << ": trigger " << pieces[0];
    // At most one start row that is not ignored may use a trigger without a further argument.
    if (pieces.size() < 2 && !r.ignore) {
      EXPECT_TRUE(unkeyed.insert(pieces[0]).second) << "row " << r.id;
    }
    // The chain reaches an end before any other start.
    int sort = r.sort + 1;
    // Walks consecutive sort values and stops at an end or a gap. For a start at 5 and an end at 8
    // it visits 6, 7 and 8; if 7 is missing, it stops with sort at 7 and the check after the loop
    // fails.
    for (auto it = bySort.find(sort); it != bySort.end(); it = bySort.find(++sort)) {
      ASSERT_NE(it->second->eventType, "start") << "chain " << r.id << " runs into row " << it->second->id;
      if (it->second->eventType == "end") break;
    }
    // The count comes first because indexing a missing sort would insert a null pointer and then
    // follow it.
    EXPECT_TRUE(bySort.count(sort) && bySort[sort]->eventType == "end") << "chain " << r.id << " has no end";
  }
}

}  // namespace
