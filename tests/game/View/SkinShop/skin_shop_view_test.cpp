/*
 * Runs the real skin shop screen with a four-skin table and checks the cell order, the requirement
 * panel, paying for a skin and the way to the diamond shop. The view's OnRefresh compares the
 * selected skin's requirements with the wallet and the chapter, and UseOrUnlock then either
 * refuses with an alert or pays, unlocks and applies the skin. SkinManager holds the selection and
 * the lock state, and a fake play view records what is applied. A test calls Group() before
 * Open(), since the screen draws from what Init has built.
 */
#include <gtest/gtest.h>

#include "Config/ConfigManager.h"
#include "Config/WordConfig.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/MainTask/MainTask.h"
#include "View/Other/AlertView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "View/SkinShop/SkinItem.h"
#include "View/SkinShop/SkinManager.h"
#include "View/SkinShop/SkinShopView.h"
#include "View/SkinShop/SkinViewCalls.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/services_scene.h"

using engine::PlayerPrefs;

namespace {

SkinConfig Skin(int id, const std::string& method) {
  SkinConfig row;
  row.SkinId = id;
  row.PurchaseMethod = method;
  return row;
}

struct FakePlay : engine::Component, ISkinnedPlayView {
  std::vector<int> applied;
  void RemoveSkinEffects() override {}
  void ApplySelectedSkin() override { applied.push_back(SkinManager::selectedSkinId()); }
};

struct SkinShopScreen : ::testing::Test {
  svctest::ServicesScene scene;
  FakePlay* play = nullptr;
  void SetUp() override {
    ConfigManager::InitWordConfig("English");
    Currency::Init();
    // A slash joins requirements that must be met together: 2003 needs 30 of currency 1004 and
    // chapter 103, 2004 needs 100 of 1002 and 10 of 1004.
    SkinConfig::UseRows(
        {Skin(2001, "0"), Skin(2002, "1002;5000"), Skin(2003, "1004;30/103"), Skin(2004, "1002;100/1004;10")});
    play = engine::GameObject::Create("Play")->AddComponent<FakePlay>();
    LiveView<ISkinnedPlayView>::Set(play);
  }
  void Group(std::vector<int> lockedIds) {
    // The flags are written before Init because the group and the unlocked count are worked out
    // there.
    for (int id : lockedIds) PlayerPrefs::SetInt(SkinManager::LockKey(id), 1);
    SkinManager::Init();
  }
  SkinShopView* Open() {
    ViewManager::OpenView(SkinShopView::kPath);
    scene.Step(2);
    return SkinShopView::Instance;
  }
  static std::vector<int> Shown(SkinShopView* v) {
    std::vector<int> ids;
    for (SkinItem* c : v->skinItems)
      if (c->gameObject()->activeSelf()) ids.push_back(c->skinId);
    return ids;
  }
  static void SetBalance(int id, int amount) {
    // The balance is emptied first, so the result is exactly amount whatever the wallet started
    // with.
    Currency::SubAmount(id, Currency::GetAmount(id));
    Currency::AddAmount(id, amount);
  }
  // Empty text stands for no alert, so a comparison fails cleanly instead of reading a null view.
  static std::string AlertText() {
    auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
    return alert && alert->text ? alert->text->text() : "";
  }
  static engine::Transform* Slot(SkinShopView* v, int k) { return v->requirementsTs[static_cast<size_t>(k)]; }
};

}  // namespace

TEST_F(SkinShopScreen, CellsShowTheSkinInUseThenUnlockedThenLocked) {
  PlayerPrefs::SetInt("2003Lock", 0);
  Group({2002, 2004});
  SkinShopView* v = Open();
  // 2003 moves ahead of 2002 because it is unlocked; within the locked ones the table order stays.
  EXPECT_EQ(Shown(v), (std::vector<int>{2001, 2003, 2002, 2004}));
  EXPECT_TRUE(v->skinItems[0]->Using->gameObject()->activeSelf());
  EXPECT_TRUE(v->skinItems[2]->Lock->gameObject()->activeSelf());
  EXPECT_FALSE(v->skinItems[1]->Lock->gameObject()->activeSelf());
  EXPECT_EQ(v->totalCashSkin->text(), "<color=yellow>2</color>/4");
  EXPECT_EQ(v->GetBtnText->text(), "Use");
  EXPECT_EQ(v->confirmBtn->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.f);  // the skin in use

  ViewManager::HideView(SkinShopView::kPath);
  SkinManager::SetSelectedSkinId(2003);
  v = Open();
  // The order is worked out again on opening, so the newly used 2003 comes first and 2001 falls
  // back among the unlocked.
  EXPECT_EQ(Shown(v), (std::vector<int>{2003, 2001, 2002, 2004}));
}

TEST_F(SkinShopScreen, UnmetRequirementsAreShownAndRefuseTheUnlock) {
  Group({2002, 2003, 2004});
  SkinShopView* v = Open();
  SetBalance(1002, 4000);
  // Index 1 is 2002 here, as the skin in use takes index 0 and the others are locked and keep the
  // table order.
  v->skinItems[1]->Click();  // 2002: 5000 cash
  ASSERT_EQ(v->selectedSkinId, 2002);
  EXPECT_TRUE(v->skinItems[1]->Selected->gameObject()->activeSelf());
  EXPECT_EQ(v->GetBtnText->text(), "Get");
  EXPECT_TRUE(v->requirements->activeSelf());
  EXPECT_FALSE(v->description->activeSelf());
  EXPECT_EQ(Slot(v, 0)->gameObject()->GetComponentInChildren<engine::Text>()->text(),
            "<color=#ED522C>4000</color>/5000");
  EXPECT_FALSE(Slot(v, 0)->Find("Tick")->gameObject()->activeSelf());
  // 2002 has a single requirement, so the second slot is hidden.
  EXPECT_FALSE(Slot(v, 1)->gameObject()->activeSelf());
  EXPECT_EQ(v->confirmBtn->gameObject()->GetComponent<engine::Image>()->color(),
            (engine::Color{0.914f, 0.914f, 0.914f, 1}));
  v->UseOrUnlock();
  EXPECT_EQ(AlertText(), WordConfig::GetValue("浮窗_音乐币不足"));
  EXPECT_EQ(Currency::GetAmount(1002), 4000);
  EXPECT_FALSE(SkinManager::IsUnlocked(2002));

  // Enough material but chapter 103 needed while the player is in 102.
  MainTask::Init();
  MainTask::inst->SetChapter(102);
  SetBalance(1004, 50);
  // Setting the id and refreshing redraws the panel for 2003 without a tap on its cell.
  v->selectedSkinId = 2003;
  v->OnRefresh();
  // The slots are judged one by one: 50 of the needed 30 earns a tick, while the chapter slot
  // still blocks the purchase. Chapter 103 is shown to the player as 3.
  EXPECT_TRUE(Slot(v, 0)->Find("Tick")->gameObject()->activeSelf());
  EXPECT_EQ(Slot(v, 1)->Find("chapterRequirement")->gameObject()->GetComponent<engine::Text>()->text(),
            "Reach chapter 3");
  EXPECT_FALSE(Slot(v, 1)->Find("Item")->gameObject()->activeSelf());
  // With the currency met, the prepared alert is about the unmet condition and not about missing
  // money.
  EXPECT_EQ(v->alertStr, "浮窗_未满足购买条件");
}

TEST_F(SkinShopScreen, UnlockingPaysEveryCurrencyAndAppliesTheSkinToThePlayField) {
  Group({2002, 2003, 2004});
  SkinShopView* v = Open();
  SetBalance(1002, 150);
  SetBalance(1004, 12);
  int before = SkinManager::unlockByCashCount();
  v->selectedSkinId = 2004;
  v->OnRefresh();
  ASSERT_TRUE(v->couldUnlock);
  v->UseOrUnlock();
  // Both prices are taken in one unlock: 150 - 100 = 50 and 12 - 10 = 2.
  EXPECT_EQ(Currency::GetAmount(1002), 50);
  EXPECT_EQ(Currency::GetAmount(1004), 2);
  EXPECT_TRUE(SkinManager::IsUnlocked(2004));
  EXPECT_EQ(SkinManager::unlockByCashCount(), before + 1);
  EXPECT_EQ(SkinManager::selectedSkinId(), 2004);
  EXPECT_EQ(SkinManager::usingSkin(), 2004);
  EXPECT_EQ(PlayNeighbours::SelectedSkinId(), 2004);  // what the play builds its pools from
  EXPECT_EQ(play->applied, (std::vector<int>{2004}));
  EXPECT_EQ(AlertText(), "Skin unlocked and in use!");

  // The skin in use again (transparent button): applied again, nothing paid.
  v->UseOrUnlock();
  EXPECT_EQ(AlertText(), "Skin changed.");
  // The skin is applied a second time, but since it is already unlocked the wallet is left alone.
  EXPECT_EQ(play->applied.size(), 2u);
  EXPECT_EQ(Currency::GetAmount(1002), 50);
}

// The refresh saw 12 of the needed 10 and allowed the unlock, but only 5 are left at the tap. The
// balances have to be checked again before paying, and together: taking the 100 of currency 1002
// first would lose it without unlocking anything.
TEST_F(SkinShopScreen, ABalanceSpentSinceTheLastRefreshTakesNothing) {
  Group({2002, 2003, 2004});
  SkinShopView* v = Open();
  SetBalance(1002, 150);
  SetBalance(1004, 12);
  v->selectedSkinId = 2004;
  v->OnRefresh();
  SetBalance(1004, 5);  // spent elsewhere after the panel was drawn
  v->UseOrUnlock();
  EXPECT_EQ(Currency::GetAmount(1002), 150);
  EXPECT_EQ(Currency::GetAmount(1004), 5);
  EXPECT_FALSE(SkinManager::IsUnlocked(2004));
}

TEST_F(SkinShopScreen, AddButtonsOpenTheShopAtTheirSection) {
  Group({});
  // SetUp does not start the shop model, which the shop view opened below draws from.
  ShopManager::Init();
  SkinShopView* v = Open();
  auto* add = v->transform()->Find("Bg/diamond/add")->gameObject()->GetComponent<UIButton>();
  ASSERT_NE(add, nullptr);
  add->buttonMsg->Invoke();
  scene.Step(5);
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::ShopView));
  EXPECT_TRUE(ShopView::Inst->btn_hide->gameObject()->activeSelf());  // over the skin shop: a close button
  // Counted from here, so that just the refresh caused by closing the shop is seen; the skin shop
  // stays open beneath and has to redraw its balances.
  auto refreshed = scene.Count("RefreshSkinShopView");
  ShopView::Inst->OnClickHide();
  EXPECT_EQ(*refreshed, 1);
  EXPECT_TRUE(ViewManager::IsOpenView(SkinShopView::kPath));
}
