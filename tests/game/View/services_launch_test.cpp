// The services of home, shop and mail as the launch sequence starts them, and what a first won song
// changes in them.
#include <gtest/gtest.h>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "View/Shop/ShopManager.h"
#include "View/SkinShop/SkinManager.h"
#include "engine/assets/resources.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"

namespace {

struct ServicesLaunch : ::testing::Test {
  svctest::ServicesScene scene;
  // The launch sequence's calls into these services, in its order.
  void Start() {
    SkinManager::Init();
    MainTask::Init();
    RoomManager::Init();
    ChapterStarManager::Init();
    ShopManager::Init();
    GuideManager::Init();
    scene.Step();
    FeatureManager::Init();
    RoomManager::inst->SetChapter(MainTask::inst->chapter);
    MailManager::InitMails();
    RoomManager::inst->OnStart();
    scene.Settle();
  }
  static void WinLevel(int level, int score, int stars) {
    MusicModeInfo record(0, 0);
    record.SetId(level);
    record.SetPlayed(true);
    record.SetScore(score);
    record.SetStars(stars);
    EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>(std::to_string(level)));
  }
};

}  // namespace

TEST_F(ServicesLaunch, AFreshInstallStartsEveryServiceAndAFirstWinAdvancesThem) {
  scene.app()->useGuide = false;  // the shipped setting: the tutorial's steps have no views yet
  Start();
  EXPECT_EQ(SkinManager::usingSkin(), 2001);
  EXPECT_EQ(MainTask::inst->chapter, 101);
  EXPECT_EQ(RoomManager::inst->shownChapter, 101);
  EXPECT_EQ(ShopManager::inst->refreshDay, 3);
  EXPECT_FALSE(GuideManager::inst->Guiding);
  EXPECT_TRUE(GuideManager::inst->guideTrigger->breakGuides.empty());
  EXPECT_TRUE(MailManager::Mails().empty());
  EXPECT_FALSE(FeatureManager::GetFeatureUnlock(FeatureName::main_task, false));  // 1;101 with need_pass

  // The prepare overlay in new-player mode posts the gift; the song is won with three stars.
  MailManager::NewPlayerMail();
  WinLevel(101, 9000, 3);
  EXPECT_FALSE(GuideManager::inst->Guiding);

  EXPECT_FALSE(ChapterStarManager::inst->HasNoClaimed());
  EXPECT_EQ(ChapterStarManager::inst->AllStarsCount, 3);
  EXPECT_TRUE(FeatureManager::GetFeatureUnlock(FeatureName::main_task, false));
  auto file = engine::ReadWholeFile(MailManager::pointSavedPath());
  ASSERT_TRUE(file);
  auto mails = MailsFromJson(*file);
  ASSERT_TRUE(mails);
  ASSERT_EQ(mails->size(), 1u);
  EXPECT_EQ((*mails)[0].mailId, 6);

  // The next start reads it all back.
  scene.Restart();
  Start();
  EXPECT_EQ(MailManager::Mails().size(), 1u);
  EXPECT_EQ(MailManager::mailUnchecked(), 1);
  EXPECT_TRUE(FeatureManager::GetFeatureUnlock(FeatureName::main_task, false));
}

TEST_F(ServicesLaunch, ASecondWinWithTheTutorialOnRunsTheChainOfThatLevel) {
  scene.app()->useGuide = true;
  Start();
  GuideManager::inst->guideAction->guideAction["force_click_button"] = [] {};  // its view comes later
  WinLevel(101, 9000, 2);  // the shipped chain 10400 starts on "finish_level" 101
  EXPECT_TRUE(GuideManager::inst->Guiding);
  EXPECT_EQ(GuideManager::inst->curGuideHeadID, 10400);
  // The win popup shows first; the chain goes on once it has collapsed.
  EXPECT_EQ(GuideManager::inst->currentID, 10404);
  EventManager::Dispatch(EventName::hide_win_cloth_view, std::make_shared<IntArg>(101001));
  EXPECT_EQ(GuideManager::inst->currentID, 10401);
  // Its step is a checkpoint: a quit now leaves the chain complete.
  GuideManager::inst->guideAction->execute_next_guide();
  EXPECT_FALSE(GuideManager::inst->Guiding);
  EXPECT_TRUE(GuideManager::IsGuideComplete(10400));
}

TEST(ServicesLaunchTutorialSetting, OnByDefaultAndOffWithTheSetting) {
  svctest::ServicesScene plain;
  EXPECT_TRUE(plain.app()->useGuide);
  svctest::ServicesScene withoutGuide(nlohmann::json{{"useGuide", false}});
  EXPECT_FALSE(withoutGuide.app()->useGuide);
}
