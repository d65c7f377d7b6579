// The revive offer: its four-second count-down to a lost settlement, the free revive of level 102,
// the diamond half (20 diamonds, or the advert alone after a shortfall) and the advert half with its
// three-second rule.
#include "View/PianoGame/MissPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/ui/image.h"
#include "game/View/PianoGame/overlay_scene.h"

namespace {

using overlaytest::OverlayScene;

// Reaches the amount by adding or subtracting the difference from whatever balance the scene began
// with.
void SetDiamonds(int n) {
  int have = Currency::GetAmount(CurrencyID::Diamond);
  if (have > n) Currency::SubAmount(CurrencyID::Diamond, have - n);
  if (have < n) Currency::AddAmount(CurrencyID::Diamond, n - have);
  ASSERT_EQ(Currency::GetAmount(CurrencyID::Diamond), n);
}

struct ReviveOffer : ::testing::Test {
  std::unique_ptr<OverlayScene> scene;
  MissPanel* panel = nullptr;
  void SetUp() override { scene = std::make_unique<OverlayScene>(); }
  void Make(OverlayScene* s) { scene.reset(s); }
  // The play stopped by the last life: the offer shows over no tile.
  void Offer(int level) {
    scene->EnterGame(level);
    ViewManager::HideView(ViewType::PianoPrepareView);
    PianoGameView* view = OverlayScene::Play();
    view->if_miss = true;
    view->misspanel->SetActive(true);
    panel = view->misspanel->GetComponent<MissPanel>();
    ASSERT_NE(panel, nullptr);
    panel->CountDown(nullptr);
  }
  // Places the press in the panel's local coordinates: -60 falls on the diamond half, 60 on the
  // advert half. The 0.3 s that follow count towards the count-down and the three-second rule.
  void Press(float localY) {
    panel->result = {0, localY};
    panel->OnPointerDown();
    scene->Wait(0.3f);
  }
  // The view must be open as well as marked lost, since a settlement object may exist while it is
  // not showing.
  bool Lost() {
    SettlementView* v = OverlayScene::Settlement();
    return OverlayScene::IsOpen(ViewType::SettlementView) && v && v->_nowStatus == "失败";
  }
  float Ring() { return panel->countDown->fillAmount(); }
};

TEST_F(ReviveOffer, TheCountDownRunsOutIntoALostSettlement) {
  Offer(104);
  EXPECT_EQ(MissPanel::Instance, panel);
  EXPECT_TRUE(panel->diamond->activeSelf());
  EXPECT_FALSE(panel->freeText->activeSelf());
  // 3.8 of 4 seconds fills the ring to about 0.95; the further 0.4 s passes the end.
  scene->Wait(3.8f);
  EXPECT_FALSE(Lost());
  EXPECT_GT(Ring(), 0.9f);
  scene->Wait(0.4f);
  EXPECT_TRUE(Lost());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(ReviveOffer, Level102BeforeItIsClearedRevivesForFreeWithoutACountDown) {
  // Five would not pay for a revive, so success with the balance untouched proves it was free.
  SetDiamonds(5);
  Offer(102);
  EXPECT_TRUE(panel->freeText->activeSelf());
  EXPECT_FALSE(panel->diamond->activeSelf());
  // Twice the length of a normal count-down.
  scene->Wait(8);
  EXPECT_FALSE(Lost());
  EXPECT_FLOAT_EQ(Ring(), 0);
  Press(-60);
  EXPECT_TRUE(OverlayScene::Play()->if_continue);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), 5);
}

TEST_F(ReviveOffer, ExactlyTwentyDiamondsPayForTheRevive) {
  SetDiamonds(20);
  Offer(104);
  scene->Wait(1);
  Press(-60);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), 0);
  EXPECT_TRUE(OverlayScene::Play()->if_continue);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Longer than the whole count-down, to show that the revive stopped it.
  scene->Wait(5);
  EXPECT_FALSE(Lost());
}

TEST_F(ReviveOffer, AShortfallLeavesTheAdvertAloneAndRestartsTheCountDown) {
  // One short of the price, the nearest failing case to the test above.
  SetDiamonds(19);
  Offer(104);
  scene->Wait(2);
  Press(-60);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), 19);
  EXPECT_TRUE(panel->OpenShop);
  // The shortfall popup names the diamonds; closing it without going to the shop lays the offer out
  // again, with the advert only.
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::CoinBalanceView));
  ViewManager::HideView(ViewType::CoinBalanceView);
  EXPECT_FALSE(panel->diamond->activeSelf());
  EXPECT_FLOAT_EQ(panel->upRt->sizeDelta().y, OverlayScene::Play()->sliderHeight);
  EXPECT_FLOAT_EQ(panel->ad->rectTransform()->anchoredPosition().y, 0);
  // Had the count-down merely gone on from 2.3 s, the ring would stand near 0.58.
  EXPECT_LT(Ring(), 0.2f);  // from its beginning again
  // 3.5 s is still inside the new four seconds; one more second goes past them.
  scene->Wait(3.5f);
  EXPECT_FALSE(Lost());
  scene->Wait(1);
  EXPECT_TRUE(Lost());
}

TEST_F(ReviveOffer, WithoutAnAdvertReadyTheCountDownGoesOn) {
  Offer(104);
  scene->Wait(1);
  Press(60);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::AlertView));  // "Tips_AdsDownloading"
  float at = Ring();
  scene->Wait(1);
  EXPECT_GT(Ring(), at);
  scene->Wait(3);
  EXPECT_TRUE(Lost());
}

// The same offer on a simulated Android host, whose script decides how an advert ends and whose
// call record shows how many were requested.
struct ReviveAdvert : ReviveOffer {
  void SetUp() override { scene = std::make_unique<OverlayScene>(overlaytest::Android()); }
};

TEST_F(ReviveAdvert, TwoPressesWithinThreeSecondsStartOneAdvert) {
  scene->host().script().rewardOutcome = engine::SimulatedHost::AdOutcome::Silent;
  Offer(104);
  // With 0.3 s added by each press, these fall at 0, 0.3 and 1.6 s, so one request goes out. The
  // fourth comes at 4.4 s, past the three seconds, and starts another.
  Press(60);
  Press(60);
  scene->Wait(1);
  Press(60);
  EXPECT_EQ(scene->host().CountCalls("showRewardAd"), 1);
  scene->Wait(2.5f);
  Press(60);
  EXPECT_EQ(scene->host().CountCalls("showRewardAd"), 2);
  scene->Wait(6);
  EXPECT_FALSE(Lost());  // the count-down waits for the advert
}

TEST_F(ReviveAdvert, AWatchedAdvertRevivesAndAFailedOneLoses) {
  Offer(104);
  Press(60);
  scene->Frames(3);
  EXPECT_TRUE(OverlayScene::Play()->if_continue);
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  scene->host().script().rewardOutcome = engine::SimulatedHost::AdOutcome::Failed;
  scene->Wait(3);  // past the three seconds since the last request
  // Enters the game again and fetches the panel afresh, so the failed advert is judged on a new
  // offer.
  Offer(104);
  Press(60);
  scene->Frames(3);
  EXPECT_TRUE(Lost());
}

}  // namespace
