// End to end: the program starts as from the command line (headless, fixed 1/60 s frames, a fresh
// data folder) and launches to its first view; the player opens the shop and buys a diamond cell
// with a tap, claims the new-player mail in the mailbox and the day's sign-in; after a restart of
// the program on the same data the wallet, the cell's count, the sign-in and the mailbox file still
// say so.
#include <gtest/gtest.h>

#include <map>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Main/Currency.h"
#include "Tool/UIButton.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailItem.h"
#include "View/Mail/MailJson.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailView.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/assets/resources.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/PianoGame/play_program.h"

namespace {

struct ShopEndToEnd : playtest::PlayProgramTest {
  void Restart() {
    EXPECT_EQ(program->Finish(), 0);
    program.reset();
    app::AppOptions options;
    options.headless = true;
    options.device = {root / "data", root / "settings.json"};
    program = std::make_unique<app::App>(options);
    ASSERT_EQ(program->Start(), 0);
    engine::Display::Current().Close();
  }
  void CloseReward() {
    ASSERT_TRUE(Until([] { return Open(GetRewardView::kPath); }, 60 * 3));
    Frames(30);
    ViewManager::HideView(GetRewardView::kPath);
    Frames(30);
  }
  static ShopLittlePackItem* Cell(int rowId) {
    for (auto* c : ShopView::Inst->gameObject()->GetComponentsInChildren<ShopLittlePackItem>())
      if (c->config.id == rowId) return c;
    return nullptr;
  }
};

}  // namespace

TEST_F(ShopEndToEnd, BuyADiamondCellClaimAMailAndTheSignInThenRestart) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(DismissGuidance());
  ASSERT_TRUE(Until([] { return !MailManager::Mails().empty(); }, 60 * 3));  // the new-player gift
  ViewManager::HideView(PianoPrepareView::kPath);
  ViewManager::HideView(PianoGameView::kPath);
  Frames(30);

  // The shop, at its small cells: the booster bundle costs 50 diamonds.
  ViewManager::OpenView(ShopView::kPath, std::make_shared<IntArg>(101));
  Frames(30);
  ASSERT_NE(ShopView::Inst, nullptr);
  ShopLittlePackItem* cell = Cell(1013);
  ASSERT_NE(cell, nullptr);
  int diamonds = Currency::GetAmount(1001);
  ASSERT_GE(diamonds, 50);
  TapAt(cell->transform());
  EXPECT_EQ(Currency::GetAmount(1001), diamonds - 50);
  ASSERT_NO_FATAL_FAILURE(CloseReward());
  ViewManager::HideView(ShopView::kPath);
  Frames(30);

  // The mailbox: open the gift and claim it.
  ViewManager::OpenView(MailView::kPath);
  Frames(30);
  MailItem* row = nullptr;
  for (MailItem* r : MailView::Instance->gameObject()->GetComponentsInChildren<MailItem>())
    if (r->gameObject()->activeInHierarchy() && r->idx == 0) row = r;
  ASSERT_NE(row, nullptr);
  TapAt(row->transform());
  Frames(30);
  auto* detail = dynamic_cast<MailDetailView*>(ViewManager::GetView(MailDetailView::kPath));
  ASSERT_TRUE(detail && Open(MailDetailView::kPath));
  const std::vector<Award> gift = *MailManager::Mails()[0].awards;
  ASSERT_FALSE(gift.empty());
  int before = Currency::GetAmount(gift[0].id);
  TapAt(detail->mailBtn->transform());
  EXPECT_EQ(MailManager::Mails()[0].status, 2);
  EXPECT_GT(Currency::GetAmount(gift[0].id), before);
  ASSERT_NO_FATAL_FAILURE(CloseReward());
  ViewManager::HideView(MailDetailView::kPath);
  Frames(30);
  ViewManager::HideView(MailView::kPath);
  Frames(30);

  // The day's sign-in claims itself.
  ViewManager::OpenView(DailyBonusView::kPath);
  ASSERT_TRUE(Until([] { return DailyBonusManager::ClaimedToday(); }, 60 * 3));
  ASSERT_NO_FATAL_FAILURE(CloseReward());
  std::map<int, int> wallet;
  for (int id : {1001, 1002, 1003, 1004}) wallet[id] = Currency::GetAmount(id);

  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_TRUE(Until([] { return AppManager::inst && AppManager::inst->loadingsuccess; }, 60 * 30));
  Frames(10);
  for (auto [id, amount] : wallet) EXPECT_EQ(Currency::GetAmount(id), amount) << id;
  EXPECT_EQ(engine::SecurePrefs::GetInt(ShopLittlePackItem::ClickKey(1013)), 1);
  EXPECT_TRUE(DailyBonusManager::ClaimedToday());
  EXPECT_EQ(engine::SecurePrefs::GetInt("DailyBonusId"), 101);
  auto file = MailsFromJson(engine::ReadWholeFile(MailManager::pointSavedPath()).value_or(""));
  ASSERT_TRUE(file.has_value());
  ASSERT_FALSE(file->empty());
  EXPECT_EQ((*file)[0].mailId, 6);
  EXPECT_EQ((*file)[0].status, 2);
}
