// The sign-in in the running program, tapped as a player taps: the reward popup the claim opens by
// itself takes the first tap given as soon as it shows.
#include <gtest/gtest.h>

#include "Main/ViewManager.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Reward/GetRewardView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Guide/guide_program.h"

using guideprog::Program;
using guideprog::ProgramFolder;

TEST(SignInTaps, TheRewardPopupClosesOnTheFirstTapAsSoonAsItShows) {
  const engine::DateTime today(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
  ProgramFolder folder;
  folder.SetGuide(false);
  // A player who has been home before: the launch opens the home screen.
  ASSERT_TRUE(folder.Edit(today, [] {
    engine::PlayerPrefs::SetBool("already_enter_mainView", true);
    engine::SecurePrefs::SetInt("save_win_cloth_count", 3);
  }));
  Program p(folder.Options(), today);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(p.Launched());
  p.Frames(120);
  ViewManager::OpenView(DailyBonusView::kPath);  // as the home screen's sign-in button does
  ASSERT_TRUE(p.Until([] { return guideprog::Reward() != nullptr; }, 60 * 5));
  EXPECT_TRUE(DailyBonusManager::ClaimedToday());
  // The popup came by itself, at the end of the claim's animation: a tap on its close line in the
  // next frame closes it.
  p.TapAt(guideprog::RewardCloseControl());
  EXPECT_TRUE(p.Until([] { return guideprog::Reward() == nullptr; }, 30)) << "the first tap was lost";
  ASSERT_TRUE(Program::Open(DailyBonusView::kPath));
  p.Frames(20);
  p.TapAt(DailyBonusView::Instance->transform()->Find("Bg/closeBtn"));
  EXPECT_TRUE(p.Until([] { return !Program::Open(DailyBonusView::kPath); }, 30));
}
