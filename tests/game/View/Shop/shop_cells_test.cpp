#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Main/ItemManager.h"
#include "Runtime/PurchaseLedger.h"
#include "Tool/UIButton.h"
#include "engine/device/log.h"
#include "engine/host/simulated_host.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/View/Shop/shop_scene.h"

using engine::SimulatedHost;
using shoptest::At;

namespace {

struct ShopCells : ::testing::Test {
  shoptest::ShopScene shop;
  svctest::ServicesScene& scene = shop.scene;
};

bool Masked(ShopLittlePackItem* c) {
  return (c->img_mask && c->img_mask->activeSelf()) || (c->img_mask_soldout && c->img_mask_soldout->activeSelf());
}

}  // namespace

TEST_F(ShopCells, DiamondCellSpendsGrantsCountsAndSellsOut) {
  shop.Open();
  ShopLittlePackItem* cell = shop.Cell(1013);  // 50 diamonds, 2 a day, bundle of two boosters
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->diamondPriceText->text(), "50");
  EXPECT_EQ(cell->diamondCountText->text(), "(2/2)");
  EXPECT_EQ(cell->countText->text(), "2");  // the bundle shows the sum of its counts

  engine::SecurePrefs::SetInt("Currency" + Currency::IDtoName(1001), 49);
  Currency::Init();
  cell->OnBtnClick();
  EXPECT_EQ(Currency::GetAmount(1001), 49);  // too few: nothing spent, granted or counted
  EXPECT_EQ(shop.Clicks(1013), 0);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));

  Currency::AddAmount(1001, 51);  // 100
  int boosterBefore = ItemManager::GetItemStatus(103, 3001);
  cell->OnBtnClick();
  EXPECT_EQ(Currency::GetAmount(1001), 50);
  EXPECT_TRUE(ViewManager::IsOpenView(GetRewardView::kPath));
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3001), boosterBefore + 1);
  EXPECT_EQ(shop.Clicks(1013), 1);
  EXPECT_EQ(cell->diamondCountText->text(), "(1/2)");
  shop.CloseReward();

  cell->OnBtnClick();
  EXPECT_EQ(Currency::GetAmount(1001), 0);
  EXPECT_EQ(shop.Clicks(1013), 2);
  EXPECT_TRUE(cell->img_mask->activeSelf());  // daily row: the daily mask and its countdown
  EXPECT_FALSE(cell->buyButton->interactable);
  EXPECT_EQ(cell->refreshText->text(), "Next refresh\n15:00");  // 09:00 to midnight
  ASSERT_NE(cell->Tick(), nullptr);
  EXPECT_EQ(cell->Tick()->name(), "ShopItemRefresh_1013");
}

TEST_F(ShopCells, SoldOutSurvivesRestartAndAClockSetBackAndRefillsAfterMidnight) {
  shop.Open();
  Currency::AddAmount(1001, 500);
  ShopLittlePackItem* cell = shop.Cell(1013);
  cell->OnBtnClick();
  shop.CloseReward();
  cell->OnBtnClick();
  shop.CloseReward();
  ASSERT_TRUE(Masked(cell));
  int diamonds = Currency::GetAmount(1001);

  struct Case {
    const char* what;
    engine::DateTime when;
    bool soldOut;
  };
  const Case cases[] = {{"same day, later", At(10, 23, 30), true},
                        {"clock set back a day", At(9, 12), true},
                        {"clock set back a week", At(3, 12), true},
                        {"next day", At(11, 0, 0, 5), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shop.Restart(c.when);
    shop.Open();
    ShopLittlePackItem* again = shop.Cell(1013);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Masked(again), c.soldOut);
    EXPECT_EQ(again->buyButton->interactable, !c.soldOut);
    if (c.soldOut) {
      again->OnBtnClick();  // the button is greyed; a click that still reaches it takes and grants nothing
      EXPECT_EQ(shop.Clicks(1013), 2);
    }
    EXPECT_EQ(Currency::GetAmount(1001), diamonds);
  }
  EXPECT_EQ(shop.Clicks(1013), 0);
}

TEST_F(ShopCells, CountdownReachingZeroRefillsTheCell) {
  shop.Restart(At(10, 23, 59, 50));
  shop.Open();
  Currency::AddAmount(1001, 500);
  ShopLittlePackItem* cell = shop.Cell(1013);
  cell->OnBtnClick();
  shop.CloseReward();
  cell->OnBtnClick();
  shop.CloseReward();
  ASSERT_TRUE(Masked(cell));
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(12));
  scene.Step(60 * 12);
  EXPECT_FALSE(Masked(cell));
  EXPECT_TRUE(cell->buyButton->interactable);
  EXPECT_EQ(shop.Clicks(1013), 0);
  EXPECT_EQ(cell->Tick(), nullptr);
}

TEST_F(ShopCells, StorePurchaseGrantsOnlyTheAnsweredPurchaseOnce) {
  shop.Open();
  auto& host = scene.host();
  ShopLittlePackItem* cell = shop.Cell(1014);  // 5000 cash in the store, no limit
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->packCountText->text(), "");
  EXPECT_EQ(cell->priceText->text(), "$0.99");  // no store price yet: the table's fallback
  int cash = Currency::GetAmount(1002);

  cell->OnBtnClick();
  EXPECT_EQ(Currency::GetAmount(1002), cash);  // nothing before the store answers
  scene.Step(3);
  EXPECT_EQ(Currency::GetAmount(1002), cash + 5000);
  shop.CloseReward();

  // A doubled answer: one grant, the second logged.
  host.InjectFault("OnPaySuc", {SimulatedHost::FaultKind::Duplicate, 0, 1});
  cell->OnBtnClick();
  scene.Step(4);
  EXPECT_EQ(Currency::GetAmount(1002), cash + 10000);
  EXPECT_TRUE(engine::Log::Contains("pay: refused a success for quill_cash_small"));
  shop.CloseReward();

  // Cancelled, then a forged success nobody asked for, then a success for another product.
  host.script().paySucceeds = false;
  cell->OnBtnClick();
  scene.Step(3);
  EXPECT_EQ(Kovrin::PurchaseLedger::OpenCount("quill_cash_small"), 0);
  nlohmann::json forged = {{"state", true}, {"productId", "quill_cash_small"}, {"cpOrderId", "forged-1"}};
  host.Send("OnPaySuc", forged.dump());
  scene.Step(3);
  EXPECT_TRUE(engine::Log::Contains("refused a success for quill_cash_small (order forged-1)"));
  EXPECT_EQ(Currency::GetAmount(1002), cash + 10000);

  // A purchase of another product answered as this one: the cell of the cash grants nothing.
  host.OnCall("pay", [&host](const SimulatedHost::HostCall&) {
    host.Send("OnPaySuc",
              nlohmann::json{{"state", true}, {"productId", "quill_cash_small"}, {"cpOrderId", "swap-1"}}.dump());
    return engine::JavaReturn{};
  });
  int diamonds = Currency::GetAmount(1001);
  shop.Cell(1042)->OnBtnClick();
  scene.Step(3);
  EXPECT_EQ(Currency::GetAmount(1002), cash + 10000);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
}

TEST_F(ShopCells, RewardedAdGrantsOnlyForACompletedAd) {
  shop.Open();
  auto& host = scene.host();
  ShopLittlePackItem* cell = shop.Cell(1012);  // 10 diamonds per ad, 3 a day
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->img_ad->activeSelf());
  EXPECT_EQ(cell->freeCountText->text(), "Free(3/3)");
  int diamonds = Currency::GetAmount(1001);
  struct Case {
    SimulatedHost::AdOutcome outcome;
    int gained;
  };
  for (Case c : {Case{SimulatedHost::AdOutcome::Closed, 0}, Case{SimulatedHost::AdOutcome::Failed, 0},
                 Case{SimulatedHost::AdOutcome::Rewarded, 10}}) {
    host.script().rewardOutcome = c.outcome;
    cell->OnBtnClick();
    scene.Step(4);
    EXPECT_EQ(Currency::GetAmount(1001), diamonds + c.gained);
    shop.CloseReward();
  }
  EXPECT_EQ(shop.Clicks(1012), 1);
  EXPECT_EQ(cell->freeCountText->text(), "Free(2/3)");
  host.script().rewardReady = false;
  cell->OnBtnClick();
  scene.Step(4);
  EXPECT_EQ(shop.Clicks(1012), 1);
}

TEST_F(ShopCells, FollowUpRowTakesTheCellOverAndHasNoCellOfItsOwn) {
  ShopView* view = shop.Open();
  EXPECT_EQ(shop.Cell(1044), nullptr);  // listed as a follow-up: no cell of its own
  ShopLittlePackItem* cell = shop.Cell(1043);
  ASSERT_NE(cell, nullptr);
  Currency::AddAmount(1001, 500);
  cell->OnBtnClick();
  shop.CloseReward();
  EXPECT_EQ(cell->config.id, 1044);  // sold out: the same cell shows the follow-up
  EXPECT_EQ(cell->diamondPriceText->text(), "60");
  EXPECT_FALSE(Masked(cell));
  cell->OnBtnClick();
  shop.CloseReward();
  EXPECT_EQ(cell->config.id, 1044);  // the chain's last row sells out like any other row
  EXPECT_TRUE(Masked(cell));
  EXPECT_EQ(shop.Clicks(1043), 1);

  // The next build of the day shows the follow-up, sold out; the next day the chain starts again.
  shop.Restart(At(10, 20));
  shop.Open();
  EXPECT_EQ(shop.Cell(1043), nullptr);
  ASSERT_NE(shop.Cell(1044), nullptr);
  EXPECT_TRUE(Masked(shop.Cell(1044)));
  shop.Restart(At(11, 8));
  shop.Open();
  ASSERT_NE(shop.Cell(1043), nullptr);
  EXPECT_FALSE(Masked(shop.Cell(1043)));
  (void)view;
}

TEST_F(ShopCells, FreeCellAndWeightedDraw) {
  shop.Open();
  ShopLittlePackItem* free = shop.Cell(1011);
  int cash = Currency::GetAmount(1002);
  free->OnBtnClick();
  EXPECT_EQ(Currency::GetAmount(1002), cash + 200);
  EXPECT_TRUE(Masked(free));  // one a day
  shop.CloseReward();

  EXPECT_EQ(ShopLittlePackItem::Pick({1, 3}, 1), 0);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(ShopLittlePackItem::Pick({1, 3}, r), 1);
  EXPECT_EQ(ShopLittlePackItem::Pick({3, 1, 2}, 6), 2);

  ShopLittlePackItem* lucky = shop.Cell(1041);  // random: 20 diamonds, one of three awards
  EXPECT_FALSE(lucky->countText->gameObject()->activeSelf());
  EXPECT_TRUE(Masked(lucky) == false);
  ShopLittlePackItem::SetDrawSeed(7);
  Currency::AddAmount(1001, 100);
  int before1001 = Currency::GetAmount(1001), before1002 = Currency::GetAmount(1002);
  lucky->OnBtnClick();
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  ASSERT_NE(reward, nullptr);
  ASSERT_EQ(reward->awards.size(), 1u);
  const Award& won = reward->awards[0];
  int gained1001 = Currency::GetAmount(1001) - (before1001 - 20), gained1002 = Currency::GetAmount(1002) - before1002;
  EXPECT_EQ(won.id == 1001 ? gained1001 : gained1002, won.count);
  EXPECT_EQ(reward->IssueAction.size(), 1u);           // the flight of the drawn currency alone
  EXPECT_TRUE(lucky->img_mask_soldout->activeSelf());  // periodic row: the sold-out mask
}
