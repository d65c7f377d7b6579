// End to end: a returning player's launch. The program starts on a data folder a player left the day
// before (five songs won, the sign-in of yesterday claimed, a monthly card with days left, the mailbox
// just unlocked and a tutorial chain interrupted), on the Android channel's simulated store, with the
// wall clock fixed. The home screen's launch-order queue shows its popups one after another — the
// interrupted chain's repair, the card's daily gift, the sign-in, the mailbox's unlock — each popup is
// seen open and ends by the tap a player gives it (the unlock by its own animation), and the queue
// reaches its end with the home screen taking taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Base/LaunchOrderManager.h"
#include "Config/MainTaskConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Main/MainView.h"
#include "View/MainTask/MainTaskView.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopManager.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_program.h"

namespace {

using guideprog::Program;
using guideprog::ProgramFolder;

const engine::DateTime kToday(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
constexpr int kCardDays = 20;

nlohmann::json AndroidStore() { return {{"sdk.channel", "QervGoogle"}, {"host.application", "simulated"}}; }

// The card's subscription as the store reports it.
void ScriptStore() {
  auto host =
      std::dynamic_pointer_cast<engine::SimulatedHost>(engine::Engine::Current()->Service<engine::JavaBridge>().host());
  ASSERT_NE(host, nullptr);
  int64_t now = static_cast<int64_t>(kToday.UnixSecondsOfTicks());
  host->script().subscriptionsJson =
      nlohmann::json{{"quill_monthly_card", {{"expireTime", now + kCardDays * 86400 + 3600}, {"expireVaild", true}}}}
          .dump();
}

// Five songs won in the program with the tutorial off; then the store as yesterday's session left it:
// the tutorial of those songs and of the first three tasks done, except the chain of the third song,
// which the player quit in the middle of; yesterday's sign-in claimed, the daily bonus's and the shop's
// unlocks played, the mailbox's not yet.
bool ReturningPlayer(ProgramFolder& folder) {
  if (!guideprog::WinSongsUnguided(folder, kToday.AddDays(-1), {102, 103, 104, 105})) return false;
  return folder.Edit(kToday, [] {
    engine::SecurePrefs::SetString("completeGuideData", "10400,10500,10100,10200,10300,15700,15900,16600,");
    engine::SecurePrefs::SetString("taskProgress101", "101001,101002,101003,");
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
    engine::PlayerPrefs::SetString("DailyBonusDate", kToday.Date().AddDays(-1).ToInvariantString());
    engine::PlayerPrefs::SetInt("DailyBonusId", 101);
    for (const char* f : {"daily_bonus", "shop"}) engine::PlayerPrefs::SetBool(FeatureManager::AnimFlag(f), true);
    Currency::Init();
    Currency::AddAmount(CurrencyID::MusicCoin, 20);
  });
}

size_t Queued() { return LaunchOrderManager::inst ? LaunchOrderManager::inst->orderQueue.size() : 0; }
std::string Head() { return Queued() ? LaunchOrderManager::inst->orderQueue.front().name : ""; }

}  // namespace

TEST(PlayEndToEndLaunchOrder, AReturningPlayersPopupsEachEndAndTheQueueReachesTheHomeScreen) {
  ProgramFolder folder(AndroidStore());
  ASSERT_TRUE(ReturningPlayer(folder));

  Program p(folder.Options(), kToday);
  ASSERT_TRUE(p.started());
  ASSERT_NO_FATAL_FAILURE(ScriptStore());
  ASSERT_TRUE(p.Launched());
  ASSERT_TRUE(p.Until([] { return Program::Open(MainView::kPath) && LaunchOrderManager::inst; }, 60 * 5));
  // The queue as built: the repair of the third song's chain, the card, the sign-in, the mailbox.
  ASSERT_EQ(Queued(), 4u);
  std::vector<std::string> names;
  for (const LaunchHandle& h : LaunchOrderManager::inst->orderQueue) names.push_back(h.name);
  EXPECT_EQ(names, (std::vector<std::string>{"guide_break", "monthly", "daily_bonus", "feature_unlock"}));

  // 1. The interrupted chain: its repair welcomes the player home; the player taps it through.
  ASSERT_TRUE(p.Until(
      [] { return GuideManager::inst->curGuideHeadID == 16000 && Program::Open(ViewType::DialogueView); }, 60 * 5));
  ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(16000); }, 60 * 20));
  EXPECT_TRUE(GuideManager::IsGuideComplete(16200));

  // 2. The card's gift for today: the reward popup with the card's daily award; a tap closes it.
  ASSERT_TRUE(p.FollowUntil([] { return guideprog::Reward() != nullptr; }, 60 * 10));
  EXPECT_EQ(Head(), "monthly");
  EXPECT_EQ(guideprog::Reward()->showBy, "月卡弹窗");
  EXPECT_EQ(guideprog::Reward()->awards, ShopManager::inst->monthlyDailyAward);
  EXPECT_EQ(ShopManager::inst->MonthlyDays, kCardDays);
  p.Frames(30);
  ASSERT_TRUE(p.ClearGuide());
  ASSERT_TRUE(p.Tap(guideprog::RewardCloseControl()));
  ASSERT_TRUE(p.Until([] { return guideprog::Reward() == nullptr && Head() != "monthly"; }, 60 * 2));

  // 3. The sign-in: the page claims today's day and shows its award; the player closes both.
  ASSERT_TRUE(p.Until([] { return Program::Open(DailyBonusView::kPath); }, 60 * 2));
  EXPECT_EQ(Head(), "daily_bonus");
  ASSERT_TRUE(p.Until([] { return DailyBonusManager::ClaimedToday() && guideprog::Reward() != nullptr; }, 60 * 3));
  p.Frames(30);
  ASSERT_TRUE(p.ClearGuide());
  ASSERT_TRUE(p.Tap(guideprog::RewardCloseControl()));
  ASSERT_TRUE(p.Until([] { return guideprog::Reward() == nullptr; }, 60));
  EXPECT_TRUE(Program::Open(DailyBonusView::kPath));
  EXPECT_EQ(Head(), "daily_bonus");
  ASSERT_TRUE(p.ClearGuide());
  ASSERT_TRUE(p.Tap(DailyBonusView::Instance->transform()->Find("Bg/closeBtn")));
  ASSERT_TRUE(p.Until([] { return !Program::Open(DailyBonusView::kPath); }, 60));

  // 4. The mailbox's unlock plays over the home screen and ends by itself; the queue is done.
  ASSERT_TRUE(p.Until([] { return Program::Open(ViewType::FeatureUnlockView); }, 60 * 2));
  EXPECT_EQ(Head(), "feature_unlock");
  ASSERT_TRUE(p.Until([] { return !Program::Open(ViewType::FeatureUnlockView); }, 60 * 3));
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag("mail"), false));
  ASSERT_TRUE(p.Until([] { return Queued() == 0; }, 60));

  // The home screen takes taps: the task list opens from its button.
  ASSERT_TRUE(p.FollowUntil([] { return !GuideManager::inst->Guiding; }, 60 * 30));
  ASSERT_TRUE(p.Until([] { return !Program::Open(MainTaskView::kPath); }, 60 * 5));
  ASSERT_TRUE(p.Tap(MainView::Instance->transform()->Find("rect_task/btn_task_par")));
  EXPECT_TRUE(p.Until([] { return Program::Open(MainTaskView::kPath); }, 60));
  EXPECT_FALSE(engine::Log::Contains("stopped at row"));
}
