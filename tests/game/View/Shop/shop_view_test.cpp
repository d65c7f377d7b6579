/*
 * Opens the real shop screen over the simulated store and checks what a player sees and gets: the
 * section layout, countdown texts, scrolling to a section, and purchases of packs and the monthly
 * card. ShopScene starts the words, the wallet and ShopManager; Open() shows the view, the cells
 * read the shared model, and a tap on a cell goes through the store and back into the wallet.
 * Purchases need a few frames before their results are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/PurchaseLedger.h"
#include "Tool/UIButton.h"
#include "View/Shop/MonthlyPack.h"
#include "View/Shop/PermanentPack.h"
#include "View/Shop/ShopColumnTitle.h"
#include "View/Shop/ShopPackItem.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/Shop/shop_scene.h"

namespace {

struct ShopScreen : ::testing::Test {
  shoptest::ShopScene shop;
  // Refers into shop, so it has to be declared after it.
  svctest::ServicesScene& scene = shop.scene;
  static std::vector<std::string> TitleKeys(ShopView* v) {
    std::vector<std::string> keys;
    // A section that has sold out keeps its title object but inactive, so positions in this list
    // can differ from positions in Titles().
    for (ShopColumnTitle* t : v->Titles())
      if (t->gameObject()->activeSelf()) keys.push_back(t->title_key);
    return keys;
  }
};

}  // namespace

TEST_F(ShopScreen, SectionsStackInOrderWithTheirTitlesAndCells) {
  ShopView* v = shop.Open();
  ASSERT_NE(v, nullptr);
  // Seven sections are in the sort order but five titles appear: a section without cells to show
  // gets none.
  EXPECT_EQ(TitleKeys(v),
            (std::vector<std::string>{"CommodityTypes_name8", "CommodityTypes_name2", "CommodityTypes_name1",
                                      "CommodityTypes_name5", "CommodityTypes_name7"}));
  EXPECT_EQ(v->Titles()[0]->titleText->text(), "Monthly card");
  EXPECT_EQ(v->gameObject()->GetComponentsInChildren<ShopLittlePackItem>().size(), 7u);  // 1044 is a follow-up
  EXPECT_EQ(v->gameObject()->GetComponentsInChildren<ShopPackItem>().size(), 2u);
  EXPECT_EQ(v->gameObject()->GetComponentsInChildren<PermanentPack>().size(), 2u);
  // 101's first row has no periodic refresh: no countdown; 104's first row refreshes every 48 hours.
  EXPECT_FALSE(v->Titles()[2]->img_time->activeSelf());
  ASSERT_TRUE(v->Titles()[3]->img_time->activeSelf());
  const ShopManager& m = *ShopManager::inst;
  EXPECT_EQ(v->Titles()[3]->timeText->text(), ShopView::CycleText("Refresh in", m.ShopTimeD, m.ShopTimeH, m.ShopTimeM));
  EXPECT_EQ(v->diamondText->text(), std::to_string(Currency::GetAmount(1001)));
  Currency::AddAmount(1001, 7);
  // No frame is stepped in between, so the label has to follow the wallet change at once.
  EXPECT_EQ(v->diamondText->text(), std::to_string(Currency::GetAmount(1001)));
}

// With a day or more left, the section countdown shows days and hours and drops the minutes; below
// a day it shows hours and two-digit minutes. The pack timer pads its hours too, and its flag
// picks the short form with a colon and no units.
TEST_F(ShopScreen, CountdownTexts) {
  EXPECT_EQ(ShopView::CycleText("Refresh in", 1, 12, 0), "Refresh in:1d 12h");
  EXPECT_EQ(ShopView::CycleText("Refresh in", 0, 5, 7), "Refresh in:5h 07m");
  using engine::TimeSpan;
  auto span = [](int d, int h, int m) {
    return TimeSpan(d * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute);
  };
  EXPECT_EQ(ShopPackItem::TimerText(span(2, 5, 0), false), "2d05h");
  EXPECT_EQ(ShopPackItem::TimerText(span(0, 3, 7), false), "03h:07m");
  EXPECT_EQ(ShopPackItem::TimerText(span(0, 1, 5), true), "01:05");
}

TEST_F(ShopScreen, OpensAtARequestedSection) {
  ShopView* v = shop.Open(std::make_shared<IntArg>(104));
  scene.Step(5);
  auto* target = v->JumpTarget.at("CommodityTypes_name5");
  // Positions below the top are negative, so this makes sure the section is far enough down for
  // the scroll to matter.
  EXPECT_GT(-target->anchoredPosition().y, 1000.f);
  // The title 20 units below the top, or as near as the end of the scroll range allows.
  float wanted = -20 - target->anchoredPosition().y;
  EXPECT_LE(v->rect_Content->anchoredPosition().y, wanted + 1);
  EXPECT_GT(v->rect_Content->anchoredPosition().y, wanted - 300);
  // A section without a column stays at the top; no argument scrolls back to the top.
  ViewManager::OpenView(ShopView::kPath, std::make_shared<IntArg>(103));
  // Read without stepping a frame: OpenView sets the scroll position before it returns.
  EXPECT_EQ(v->rect_Content->anchoredPosition().y, 0.f);
  ViewManager::OpenView(ShopView::kPath, std::make_shared<IntArg>(101));
  EXPECT_GT(v->rect_Content->anchoredPosition().y, 0.f);
  ViewManager::OpenView(ShopView::kPath);
  EXPECT_EQ(v->rect_Content->anchoredPosition().y, 0.f);
}

TEST_F(ShopScreen, TimeLimitedPackIsBoughtOnceAndItsSectionLeaves) {
  ShopView* v = shop.Open();
  ShopPackItem* starter = nullptr;
  for (auto* p : v->gameObject()->GetComponentsInChildren<ShopPackItem>())
    if (p->_config.id == 1021) starter = p;
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->offText->text(), "-40%");
  EXPECT_EQ(starter->priceText->text(), "$5.99");
  EXPECT_EQ(starter->orginPriceText->text(), "$9.99");
  EXPECT_EQ(starter->t_parent_packitem->transform()->childCount(), 3);
  int diamonds = Currency::GetAmount(1001);
  starter->OnClickPay();
  scene.Step(3);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 300);
  EXPECT_TRUE(engine::PlayerPrefs::GetBool(ShopPackItem::BoughtKey(1021)));
  auto* reward = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  EXPECT_EQ(reward->IssueAction.size(), 2u);  // diamonds, then cash
  scene.Step(40);
  // In the view already built, the section's title and the pack's column are switched off, even
  // though pack 1022 can still be bought; the section returns with 1022 when the view is built
  // again.
  EXPECT_FALSE(v->Titles()[1]->gameObject()->activeSelf());
  EXPECT_FALSE(starter->transform()->parent()->gameObject()->activeSelf());
  shop.CloseReward();

  // The next build shows the other pack alone; a doubled answer for the bought one grants nothing.
  ViewManager::HideView(ShopView::kPath, true);
  scene.Step(30);
  // The view is built anew here, so v is taken again and starter must no longer be used.
  v = shop.Open();
  auto packs = v->gameObject()->GetComponentsInChildren<ShopPackItem>();
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0]->_config.id, 1022);
  EXPECT_EQ(TitleKeys(v)[1], "CommodityTypes_name2");
}

// Two purchases of 600 diamonds give 1200. The popup is closed after each one, so the second
// purchase starts from the same state as the first.
TEST_F(ShopScreen, PermanentPackCanBeBoughtAgainAndAgain) {
  ShopView* v = shop.Open();
  PermanentPack* chest = v->gameObject()->GetComponentsInChildren<PermanentPack>()[0];
  EXPECT_EQ(chest->diamondText->text(), "600");
  EXPECT_EQ(chest->secondText->text(), "2000");
  int diamonds = Currency::GetAmount(1001);
  for (int i = 0; i < 2; ++i) {
    chest->OnClickPay();
    scene.Step(3);
    shop.CloseReward();
  }
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 1200);
}

TEST_F(ShopScreen, MonthlyCardCellShowsItsStackAndGreysAtTwoCards) {
  // The store step has not filled in a subscription here, so the ready flag and the days are set
  // by hand.
  ShopManager::inst->InitSuccess = true;
  struct Case {
    int days;
    std::string stack;
    bool canBuy;
  };
  // The stack number is the days divided by 30, rounded up: 5 and 30 make one card, 31 and 60 make
  // two. Two is the limit, so from 31 days on the button is off.
  for (Case c : {Case{0, "", true}, Case{5, "(1/2)", true}, Case{30, "(1/2)", true}, Case{31, "(2/2)", false},
                 Case{60, "(2/2)", false}}) {
    SCOPED_TRACE(c.days);
    ShopManager::inst->MonthlyDays = c.days;
    // The second argument makes the next Open() build the view again, so that the cell is drawn
    // from this case's day count.
    ViewManager::HideView(ShopView::kPath, true);
    scene.Step(30);
    ShopView* v = shop.Open();
    MonthlyPack* card = v->gameObject()->GetComponentInChildren<MonthlyPack>();
    ASSERT_NE(card, nullptr);
    // Without a card the stack label is hidden, so its text is checked only for the other cases.
    EXPECT_EQ(card->stackText->gameObject()->activeSelf(), c.days != 0);
    if (c.days != 0) {
      EXPECT_EQ(card->stackText->text(), c.stack);
    }
    // With no card the cell shows 30, the length of the card on offer, instead of 0 days left.
    EXPECT_EQ(card->daysText->text(), c.days == 0 ? "30" : std::to_string(c.days));
    EXPECT_EQ(card->btn_buy->interactable, c.canBuy);
    EXPECT_EQ(card->obj_maskParent->activeSelf(), c.canBuy);
    EXPECT_EQ(card->dailyDiamondText->text(), "x100");
    EXPECT_EQ(card->dailySecondText->text(), "x2");
    EXPECT_EQ(card->totalValueText->text(), "3000");
    EXPECT_EQ(card->buyDiamondText->text(), "300 diamonds at once");
  }
}

TEST_F(ShopScreen, BuyingTheFirstCardAddsThirtyDaysAndGrantsTheBuyAwards) {
  ShopManager::inst->InitSuccess = true;
  ShopView* v = shop.Open();
  MonthlyPack* card = v->gameObject()->GetComponentInChildren<MonthlyPack>();
  int diamonds = Currency::GetAmount(1001);
  card->OnClickBuy();
  scene.Step(3);
  EXPECT_EQ(ShopManager::inst->MonthlyDays, 30);
  EXPECT_EQ(engine::SecurePrefs::GetInt("Monthly_Subscription_Day"), 30);
  // Just the 300 for buying arrive now; the daily 100 is not in the wallet yet, because it belongs
  // to the gift held in MonthlyIssue.
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 300);
  EXPECT_TRUE(static_cast<bool>(ShopManager::inst->MonthlyIssue));  // the first day's gift waits for home
  EXPECT_EQ(card->stackText->text(), "(1/2)");
}
