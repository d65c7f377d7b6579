#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/LaunchOrderManager.h"
#include "Config/FeatureConfig.h"
#include "Config/LaunchOrderConfig.h"
#include "Event/EventManager.h"
#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Shop/ShopManager.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "game/View/services_scene.h"

namespace {

constexpr const char* kUnlockView = "Prefab/View/Feature/FeatureUnlockView";
constexpr const char* kMainView = "Prefab/View/Main/MainView";

struct StandIn : UIView {};
void StandInTemplate(const char* path) {
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("StandIn", parent);
    go->AddComponent<StandIn>();
    return go;
  });
}

FeatureConfig Feature(int id, const std::string& name, const std::string& located, const std::string& form = "2",
                      bool anim = true, const std::string& condition = "") {
  FeatureConfig f;
  f.id = id;
  f.feature_name = name;
  f.unlock_condition = condition;  // empty: always unlocked
  f.unlock_form = form;
  f.located_ui = located;
  f.if_ui_anim = anim;
  return f;
}

LaunchOrderConfig Row(int id, const std::string& name, int order) {
  LaunchOrderConfig r;
  r.id = id;
  r.feature_name = name;
  r.order = order;
  return r;
}

struct LaunchOrder : ::testing::Test {
  svctest::ServicesScene scene;
  std::vector<std::string> log;  // what the queue made happen, in order
  void SetUp() override {
    StandInTemplate(kUnlockView);
    StandInTemplate(kUnlockView);  // the unlock view, where the build has none
    auto* owner = engine::GameObject::Create("LogOwner", nullptr, false);
    EventManager::AddListener(
        "guide_break", [this](ArgPtr a) { log.push_back("guide_break " + std::to_string(ArgAs<IntArg>(a)->value)); },
        owner);
    EventManager::AddListener(
        "monthly_finish", [this](ArgPtr) { log.push_back("monthly_finish"); }, owner);
    EventManager::AddListener(
        "open_view",
        [this](ArgPtr a) {
          if (ArgAs<StringArg>(a)->value == kUnlockView) log.push_back("unlock view");
        },
        owner);
  }
  // The tutorial switched on: its chains run, so each replay ends with its "guide_end".
  void Start(std::vector<FeatureConfig> features, std::vector<int> breakGuides = {}) {
    scene.app()->useGuide = true;
    FeatureConfig::UseRows(std::move(features));
    GuideManager::Init();
    GuideManager::inst->guideTrigger->breakGuides = std::move(breakGuides);
    FeatureManager::Init();
    ShopManager::Init();
  }
  size_t Queued() const { return LaunchOrderManager::inst->orderQueue.size(); }
};

}  // namespace

TEST_F(LaunchOrder, RowsRunByOrderAndGuideReplayEndsAtTheLastGuideEnd) {
  LaunchOrderConfig::UseRows({Row(1, "feature_unlock", 3), Row(2, "guide_break", 1), Row(3, "monthly", 2)});
  Start({Feature(1, "shop", "Prefab/View/Shop/ShopView", "1", false), Feature(2, "game_pause", "Main/MainView")},
        {99901, 99902});
  LaunchOrderManager::Init();
  EXPECT_EQ(log, (std::vector<std::string>{"guide_break 99901", "guide_break 99902"}));
  ASSERT_EQ(Queued(), 3u);
  EventManager::Dispatch("guide_end", std::make_shared<IntArg>(99901));
  EXPECT_EQ(Queued(), 3u);  // one of two chains ended
  EventManager::Dispatch("guide_end", std::make_shared<IntArg>(99902));
  // The monthly gift: no subscription stored, so "monthly_finish" comes at once and the feature entry
  // runs; the home screen is not open, so it waits for it.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "monthly_finish");
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(LaunchOrderManager::inst->orderQueue.front().name, "feature_unlock");
  EventManager::Dispatch("open_view", std::make_shared<StringArg>(kMainView));  // the home screen opens
  EXPECT_EQ(log.back(), "unlock view");
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(LaunchOrder, WithTheTutorialOffAReplayStepEndsAtOnce) {
  LaunchOrderConfig::UseRows({Row(1, "guide_break", 1), Row(2, "monthly", 2)});
  Start({Feature(1, "shop", "Prefab/View/Shop/ShopView", "1", false)}, {99901});
  scene.app()->useGuide = false;
  LaunchOrderManager::Init();
  EXPECT_EQ(log, (std::vector<std::string>{"guide_break 99901", "monthly_finish"}));
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(LaunchOrder, LockedShopAndARunningTutorialQueueNothing) {
  LaunchOrderConfig::UseRows(
      {Row(1, "monthly", 1), Row(2, "daily_bonus", 2), Row(3, "guide", 3), Row(4, "otherEvent", 4)});
  Start({Feature(1, "shop", "Prefab/View/Shop/ShopView", "1", false, "1;50"),
         Feature(2, "daily_bonus", "Main/MainView", "1", false)});
  GuideManager::inst->Guiding = true;
  LaunchOrderManager::Init();
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(LaunchOrder, EmptyTableShowsNothing) {
  LaunchOrderConfig::UseRows({});
  Start({Feature(1, "game_pause", "Main/MainView")});
  LaunchOrderManager::Init();
  EXPECT_EQ(Queued(), 0u);
  EXPECT_TRUE(log.empty());
}

// The unlock view marks the feature played before it announces its end; the entry still ends.
TEST_F(LaunchOrder, FeatureOnAnOpenHomeScreenEndsWithItsUnlock) {
  LaunchOrderConfig::UseRows({Row(1, "feature_unlock", 1), Row(2, "monthly", 2)});
  Start({Feature(1, "game_pause", "Main/MainView"), Feature(2, "shop", "Prefab/View/Shop/ShopView", "1", false)});
  // The home screen's own queue shows the unlock as the screen opens and moves on.
  ViewManager::OpenView(kMainView);
  EXPECT_EQ(log, (std::vector<std::string>{"unlock view", "monthly_finish"}));
  // A queue built while the home screen is open waits for the unlock's end.
  ViewManager::HideView(kUnlockView);
  log.clear();
  LaunchOrderManager::Init();
  EXPECT_EQ(log, (std::vector<std::string>{"unlock view"}));
  ASSERT_EQ(Queued(), 2u);
  engine::PlayerPrefs::SetBool("alreadyPlayAnim_game_pause", true);
  EventManager::Dispatch("finish_feature_unlock", std::make_shared<StringArg>("shop"));
  EXPECT_EQ(Queued(), 2u);  // another feature's end
  EventManager::Dispatch("finish_feature_unlock", std::make_shared<StringArg>("game_pause"));
  EXPECT_EQ(log.back(), "monthly_finish");
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(LaunchOrder, MailBeforeTheDailyBonusAnimationWaitsForTheDailyBonusView) {
  LaunchOrderConfig::UseRows({Row(1, "feature_unlock", 1)});
  Start({Feature(1, "mail", kMainView)});
  LaunchOrderManager::Init();
  EXPECT_EQ(Queued(), 0u);
  EventManager::Dispatch("hide_view", std::make_shared<StringArg>("Prefab/View/Other/AlertView"));
  EXPECT_TRUE(log.empty());
  EventManager::Dispatch("hide_view", std::make_shared<StringArg>("Prefab/View/DailyBonus/DailyBonusView"));
  EXPECT_EQ(log, (std::vector<std::string>{"unlock view"}));
}

// A completion for an entry further back marks that entry, never the head.
TEST_F(LaunchOrder, EarlyCompletionSkipsItsOwnEntryOnly) {
  LaunchOrderConfig::UseRows({Row(1, "guide_break", 1), Row(2, "daily_bonus", 2)});
  Start({Feature(1, "daily_bonus", "Main/MainView", "1", false)}, {99901});
  LaunchOrderManager::Init();
  ASSERT_EQ(Queued(), 2u);
  EventManager::Dispatch("signin_finish");
  ASSERT_EQ(Queued(), 2u);
  EXPECT_EQ(LaunchOrderManager::inst->orderQueue.front().name, "guide_break");
  EventManager::Dispatch("guide_end", std::make_shared<IntArg>(99901));
  EXPECT_EQ(Queued(), 0u);  // the sign-in entry had ended already
}
