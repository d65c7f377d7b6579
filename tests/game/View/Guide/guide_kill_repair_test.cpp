// A tutorial chain interrupted by killing the program mid-step is repaired at the next launch. A forked
// child runs the program on a returning player's data folder, wins the next song, follows the chain
// that the win starts and is killed with SIGKILL at one of its steps; the program is then launched
// again in-process on the same folder. The third song's chain was left incomplete: the start-up repair
// finds it, the launch-order queue runs its repair chain on the home screen, the player pays the task
// the chain waits for, both chains are stored complete and the next chain runs to its end. The fourth
// song's chain waits for the sign-in: killed before the sign-in, its repair opens the sign-in at the
// next launch; killed after the sign-in claimed the day, it is stored complete at start and never runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Base/LaunchOrderManager.h"
#include "Config/MainTaskConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewType.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Main/HomeScreen.h"
#include "View/Main/MainView.h"
#include "View/MainTask/MainTaskItem.h"
#include "View/MainTask/MainTaskView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_program.h"
#include "support/kill_round.h"

namespace {

using guideprog::Program;
using guideprog::ProgramFolder;

const engine::DateTime kToday(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);

// The chain the third song's win starts (its dialogue, the forced click on the task button, the wait for
// the beard task), the chain that repairs it, and the chain that follows the beard task.
constexpr int kChain = 16200, kRepair = 16000, kNext = 10800;
constexpr int kBeardTask = 101004;

// A returning player: the first two songs won in the program with the tutorial off, then the store as
// the tutorial of those songs, the first three tasks and their chains left it.
bool ReturningPlayer(ProgramFolder& folder) {
  if (!guideprog::WinSongsUnguided(folder, kToday, {102})) return false;
  return folder.Edit(kToday, [] {
    engine::SecurePrefs::SetString("completeGuideData", "10400,10500,10100,10200,10300,");
    engine::SecurePrefs::SetString("taskProgress101", "101001,101002,101003,");
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
    Currency::Init();
    Currency::AddAmount(CurrencyID::MusicCoin, 20);
  });
}

// The child: wins the song its launch opens (the third), follows the tutorial up to `killRow`, reports
// and goes on running frames without a tap until it is killed.
[[noreturn]] void PlayUntilKilled(const ProgramFolder& folder, int killRow, int report) {
  Program p(folder.Options(), kToday);
  if (!p.started() || !p.Launched()) _exit(5);
  if (!p.WinOpenSong()) _exit(6);
  auto at = [killRow] { return GuideManager::inst && GuideManager::inst->currentID == killRow; };
  if (!p.FollowUntil(at, 60 * 60)) _exit(7);
  p.Frames(10);  // well inside the step
  if (write(report, &killRow, sizeof killRow) != sizeof killRow) _exit(8);
  for (;;) p.Frame();
}

std::string Stored() { return engine::SecurePrefs::GetString("completeGuideData"); }
bool Has(const std::string& stored, int id) { return stored.find(std::to_string(id) + ",") != std::string::npos; }

MainTaskItem* TaskItem(int id) {
  UIView* view = ViewManager::GetView(MainTaskView::kPath);
  if (!view) return nullptr;
  for (MainTaskItem* item : view->gameObject()->GetComponentsInChildren<MainTaskItem>(false))
    if (item->config && item->config->id == id) return item;
  return nullptr;
}

struct Kill {
  int row;
  const char* step;
};

// ---- the sign-in chain of the fourth song ----

// A player who has won the first three songs and done the first chapter's tutorial up to the beard task.
bool PlayerBeforeTheFourthSong(ProgramFolder& folder) {
  if (!guideprog::WinSongsUnguided(folder, kToday, {102, 103})) return false;
  return folder.Edit(kToday, [] {
    engine::SecurePrefs::SetString("completeGuideData", "10400,10500,10100,10200,10300,16200,16000,10800,");
    engine::SecurePrefs::SetString("taskProgress101", "101001,101002,101003,101004,");
    engine::SecurePrefs::SetInt("taskNextBatchID", 3);  // the beard task opened the second batch
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
    Currency::Init();
    Currency::AddAmount(CurrencyID::MusicCoin, 20);
  });
}

// The fourth song's chain shows the sign-in's unlock and waits for the sign-in to close; the chain
// that repairs it opens the sign-in.
constexpr int kSignInChain = 15700, kSignInRepair = 15900;
// The chain's steps: the forced click on the settlement's home button (before the sign-in) and the
// reward of the claimed day.
constexpr int kBeforeSignIn = 15702, kClaimedReward = 15708;

enum class SignIn { NotOpened = 1, Claimed = 2 };

// The child: wins the fourth song, and is killed while the chain waits for the sign-in, before the
// player has opened it or after the opened page has claimed the day.
[[noreturn]] void WinTheFourthSongUntilKilled(const ProgramFolder& folder, SignIn at, int report) {
  Program p(folder.Options(), kToday);
  if (!p.started() || !p.Launched()) _exit(5);
  if (!p.WinOpenSong()) _exit(6);
  if (at == SignIn::NotOpened) {
    if (!p.Until([] { return GuideManager::inst && GuideManager::inst->currentID == kBeforeSignIn; }, 60 * 20))
      _exit(7);
  } else {
    // The chain leads home, shows the sign-in's unlock, opens the sign-in and claims the day.
    if (!p.FollowUntil(
            [] {
              return GuideManager::inst && GuideManager::inst->currentID == kClaimedReward &&
                     DailyBonusManager::ClaimedToday();
            },
            60 * 60))
      _exit(8);
  }
  p.Frames(10);
  int code = static_cast<int>(at);
  if (write(report, &code, sizeof code) != sizeof code) _exit(14);
  for (;;) p.Frame();
}

// The next chain of the tutorial runs to its end: the room's sweep after the cleaning task is paid.
void NextChainRuns(Program& p) {
  // The launch's popups are over: no chain runs, the queue is done, the home screen is in front.
  ASSERT_TRUE(p.FollowUntil(
      [] {
        return !GuideManager::inst->Guiding && Program::Open(MainView::kPath) &&
               (!LaunchOrderManager::inst || LaunchOrderManager::inst->orderQueue.empty()) &&
               !Program::Open(ViewType::FeatureUnlockView) && !Program::Open(ViewType::GetRewardView) &&
               !Program::Open(ViewType::DailyBonusView);
      },
      60 * 30));
  ASSERT_TRUE(p.Tap(MainView::Instance->transform()->Find("rect_task/btn_task_par")));
  ASSERT_TRUE(p.Until([] { return TaskItem(101005) != nullptr; }, 60 * 2));
  ASSERT_TRUE(p.Tap(TaskItem(101005)->btn->transform()));
  ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(10900); }, 60 * 30));
  EXPECT_TRUE(Has(Stored(), 10900));
}

}  // namespace

TEST(PlayEndToEndGuideRepair, AChainKilledMidStepIsRepairedAtTheNextLaunchAndTheNextChainRuns) {
  for (const Kill& kill : {Kill{16202, "the win popup, before it collapses"}, Kill{16203, "the wait after it"},
                           Kill{16204, "the forced click on the home button"}}) {
    SCOPED_TRACE(std::string("killed at ") + kill.step);
    ProgramFolder folder;
    ASSERT_TRUE(ReturningPlayer(folder));
    int seen = 0;
    ASSERT_TRUE(killtest::KillRound([&](int fd) { PlayUntilKilled(folder, kill.row, fd); }, 1, [&](int v) { seen = v; },
                                    60 * 1000));
    ASSERT_EQ(seen, kill.row);

    Program p(folder.Options(), kToday);
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.Launched());
    // Nothing of the chain was stored; the start-up repair found it, since its song was won.
    EXPECT_FALSE(Has(Stored(), kChain));
    EXPECT_FALSE(Has(Stored(), kRepair));
    ASSERT_NE(GuideManager::inst, nullptr);
    EXPECT_EQ(GuideManager::inst->guideTrigger->breakGuides, std::vector<int>{kChain});
    // The home screen opens and its launch-order queue runs the repair chain: the welcome home the
    // chain was leading to; the player taps it through and both chains are stored complete.
    ASSERT_TRUE(p.Until([] { return Program::Open(MainView::kPath); }, 60 * 5));
    ASSERT_TRUE(p.Until(
        [] { return GuideManager::inst->curGuideHeadID == kRepair && Program::Open(ViewType::DialogueView); }, 60 * 5));
    ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(kRepair); }, 60 * 20));
    EXPECT_TRUE(GuideManager::IsGuideComplete(kChain));
    EXPECT_TRUE(Has(Stored(), kRepair));
    EXPECT_TRUE(Has(Stored(), kChain));
    // The rest of the launch-order queue plays out; the player pays the beard task from the list.
    ASSERT_TRUE(p.FollowUntil(
        [] {
          return !GuideManager::inst->Guiding && !Program::Open(ViewType::FeatureUnlockView) &&
                 (!LaunchOrderManager::inst || LaunchOrderManager::inst->orderQueue.empty());
        },
        60 * 20));
    p.Frames(30);
    ASSERT_TRUE(p.Tap(MainView::Instance->transform()->Find("rect_task/btn_task_par")));
    ASSERT_TRUE(p.Until([] { return Program::Open(MainTaskView::kPath); }, 60));
    ASSERT_TRUE(p.Until([] { return TaskItem(kBeardTask) != nullptr; }, 60 * 2));
    ASSERT_TRUE(p.Tap(TaskItem(kBeardTask)->btn->transform()));
    // The player is not held: the chain that follows the task runs to its end, and then none runs.
    ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(kNext); }, 60 * 30));
    ASSERT_TRUE(p.FollowUntil([] { return !GuideManager::inst->Guiding; }, 60 * 10));
    EXPECT_EQ(GuideManager::inst->curGuideHeadID, 0);
    EXPECT_TRUE(Has(Stored(), kNext));
    EXPECT_FALSE(engine::Log::Contains("stopped at row"));  // no chain was given up on the way
  }
}

TEST(PlayEndToEndGuideRepair, TheSignInChainKilledBeforeTheSignInOpensItAtTheNextLaunch) {
  ProgramFolder folder;
  ASSERT_TRUE(PlayerBeforeTheFourthSong(folder));
  int seen = 0;
  ASSERT_TRUE(killtest::KillRound([&](int fd) { WinTheFourthSongUntilKilled(folder, SignIn::NotOpened, fd); }, 1,
                                  [&](int v) { seen = v; }, 60 * 1000));
  ASSERT_EQ(seen, static_cast<int>(SignIn::NotOpened));

  Program p(folder.Options(), kToday);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(p.Launched());
  // No sign-in date was stored, so the chain is repaired by its repair chain, which opens the sign-in.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("DailyBonusDate"));
  EXPECT_FALSE(Has(Stored(), kSignInChain));
  EXPECT_EQ(GuideManager::inst->guideTrigger->breakGuides, std::vector<int>{kSignInChain});
  ASSERT_TRUE(p.Until(
      [] { return GuideManager::inst->curGuideHeadID == kSignInRepair && Program::Open(DailyBonusView::kPath); },
      60 * 5));
  // The page claims the day and shows its award; the player closes the award, then the page.
  ASSERT_TRUE(p.Until([] { return DailyBonusManager::ClaimedToday() && guideprog::Reward() != nullptr; }, 60 * 3));
  p.Frames(30);
  ASSERT_TRUE(p.ClearGuide());
  ASSERT_TRUE(p.Tap(guideprog::RewardCloseControl()));
  ASSERT_TRUE(p.Until([] { return guideprog::Reward() == nullptr; }, 60));
  ASSERT_TRUE(p.Tap(DailyBonusView::Instance->transform()->Find("Bg/closeBtn")));
  ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(kSignInRepair); }, 60 * 5));
  EXPECT_TRUE(GuideManager::IsGuideComplete(kSignInChain));
  EXPECT_TRUE(Has(Stored(), kSignInRepair));
  EXPECT_TRUE(Has(Stored(), kSignInChain));
  ASSERT_NO_FATAL_FAILURE(NextChainRuns(p));
  EXPECT_FALSE(engine::Log::Contains("stopped at row"));
}

TEST(PlayEndToEndGuideRepair, TheSignInChainKilledAfterTheDayWasClaimedIsStoredCompleteAtTheNextLaunch) {
  ProgramFolder folder;
  ASSERT_TRUE(PlayerBeforeTheFourthSong(folder));
  int seen = 0;
  ASSERT_TRUE(killtest::KillRound([&](int fd) { WinTheFourthSongUntilKilled(folder, SignIn::Claimed, fd); }, 1,
                                  [&](int v) { seen = v; }, 60 * 1000));
  ASSERT_EQ(seen, static_cast<int>(SignIn::Claimed));

  Program p(folder.Options(), kToday);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(p.Launched());
  // The sign-in date is there: the start marks the chain and its repair complete, and runs neither.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("DailyBonusDate"));
  EXPECT_TRUE(GuideManager::IsGuideComplete(kSignInChain));
  EXPECT_TRUE(GuideManager::IsGuideComplete(kSignInRepair));
  EXPECT_TRUE(Has(Stored(), kSignInChain));
  EXPECT_TRUE(Has(Stored(), kSignInRepair));
  EXPECT_TRUE(GuideManager::inst->guideTrigger->breakGuides.empty());
  // Nothing to repair: the launch opens the next song. On the home screen the shop, unlocked by the
  // fourth song, plays its unlock, and the next chain points at the shop's tab and runs to its end.
  ASSERT_TRUE(p.Until([] { return Program::Open(PianoPrepareView::kPath); }, 60 * 5));
  HomeScreen::Open();
  ASSERT_TRUE(p.FollowUntil(
      [] { return GuideManager::IsGuideComplete(16600) && GuideManager::inst->curGuideHeadID != 16600; }, 60 * 30));
  EXPECT_TRUE(Has(Stored(), 16600));
  EXPECT_FALSE(engine::Log::Contains("stopped at row"));
}
