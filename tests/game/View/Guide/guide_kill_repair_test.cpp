// A tutorial chain interrupted by killing the program mid-step is repaired at the next launch. A forked
// child runs the program on a returning player's data folder, wins the third song, follows the chain
// that the win starts and is killed with SIGKILL at one of its steps; the program is then launched
// again in-process on the same folder. The chain was left incomplete, the start-up repair finds it,
// the launch-order queue runs its repair chain on the home screen, the player pays the task the chain
// waits for, both chains are stored complete, and the next chain of the tutorial runs to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Config/MainTaskConfig.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Main/MainView.h"
#include "View/MainTask/MainTaskItem.h"
#include "View/MainTask/MainTaskView.h"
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
  folder.SetGuide(false);
  {
    Program p(folder.Options(), kToday);
    if (!p.started() || !p.Launched()) return false;
    if (!p.WinOpenSong()) return false;
    p.OpenLevel(102);
    if (!p.WinOpenSong()) return false;
  }
  folder.SetGuide(true);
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

}  // namespace

TEST(PlayEndToEndGuideRepair, AChainKilledMidStepIsRepairedAtTheNextLaunchAndTheNextChainRuns) {
  for (const Kill& kill : {Kill{16201, "the dialogue"}, Kill{16202, "the forced click on the task button"},
                           Kill{16203, "the wait for the beard task, the task list open"}}) {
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
    // The home screen opens and its launch-order queue runs the repair chain: the task list.
    ASSERT_TRUE(p.Until([] { return Program::Open(MainView::kPath); }, 60 * 5));
    ASSERT_TRUE(p.Until(
        [] { return GuideManager::inst->curGuideHeadID == kRepair && Program::Open(MainTaskView::kPath); }, 60 * 5));
    // The player pays the beard task; the repair chain ends and stores both chains complete.
    ASSERT_TRUE(p.Until([] { return TaskItem(kBeardTask) != nullptr; }, 60));
    ASSERT_TRUE(p.Tap(TaskItem(kBeardTask)->btn->transform()));
    ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(kRepair); }, 60 * 20));
    EXPECT_TRUE(GuideManager::IsGuideComplete(kChain));
    EXPECT_TRUE(Has(Stored(), kRepair));
    EXPECT_TRUE(Has(Stored(), kChain));
    // The player is not held: the chain that follows the task runs to its end, and then none runs.
    ASSERT_TRUE(p.FollowUntil([] { return GuideManager::IsGuideComplete(kNext); }, 60 * 30));
    ASSERT_TRUE(p.FollowUntil([] { return !GuideManager::inst->Guiding; }, 60 * 10));
    EXPECT_EQ(GuideManager::inst->curGuideHeadID, 0);
    EXPECT_TRUE(Has(Stored(), kNext));
    EXPECT_FALSE(engine::Log::Contains("stopped at row"));  // no chain was given up on the way
  }
}
