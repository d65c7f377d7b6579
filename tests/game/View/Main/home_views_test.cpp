// The home overlay and its navigation bar, the shortfall and purchase popups, driven headless.
#include <gtest/gtest.h>

#include "Base/LaunchOrderManager.h"
#include "Config/ConstConfig.h"
#include "Main/AwardType.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Main/CoinBalanceView.h"
#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "View/Main/PurchaseView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/View/Main/home_views_scene.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

// Drives the home views through their static paths and instances, then reads back labels, open
// views, the wallet and stored preferences. HomeScene has already started the services by the time
// a test body runs, so a test sets its balance or stored count first and then opens the view. Some
// steps tap a button through the scene, which needs the opening's input block to pass; others call
// the click handler directly and check the result in the same frame. Views keep their instance
// between openings, so several tests reopen one and look at the same pointer again.
struct Home : ::testing::Test {
  hometest::HomeScene scene;
  static bool Open(const char* path) { return ViewManager::IsOpenView(path); }
  static std::string TextAt(const char* view, const char* child) {
    UIView* v = ViewManager::GetView(view);
    engine::Transform* t = v ? v->transform()->Find(child) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
};

}  // namespace

TEST_F(Home, TheOverlayStartsTheLaunchQueueOnceAndRemembersItsFirstShow) {
  // The listener counts from its registration on, so it has to be in place before the first
  // opening. The event is expected inside OpenView itself, with no step in between.
  auto before = scene.Listen("launch_order_init_before");
  EXPECT_FALSE(PlayerPrefs::GetBool("already_enter_mainView", false));
  ViewManager::OpenView(MainView::kPath);
  EXPECT_EQ(before->n, 1);
  ASSERT_NE(MainView::Instance, nullptr);
  EXPECT_TRUE(PlayerPrefs::GetBool("already_enter_mainView", false));
  EXPECT_NE(LaunchOrderManager::inst, nullptr);
  ViewManager::HideView(MainView::kPath);
  // Half a second lets the hide run out, so the next opening is a true second show and not a hide
  // cut short.
  scene.Seconds(0.5f);
  ViewManager::OpenView(MainView::kPath);
  EXPECT_EQ(before->n, 1);  // not built again
  EXPECT_TRUE(MainView::Instance->gameObject()->activeInHierarchy());
  // A hide and a show within the close fade leave the overlay on screen.
  ViewManager::HideView(MainView::kPath);
  ViewManager::OpenView(MainView::kPath);
  // Time has to pass before the check: a fade left over from the hide would switch the object off
  // later, not in this frame.
  scene.Seconds(0.5f);
  EXPECT_TRUE(MainView::Instance->gameObject()->activeInHierarchy());
}

TEST_F(Home, CashLabelShopPlusAndMailPoint) {
  Currency::AddAmount(CurrencyID::Cash, 1234);
  ViewManager::OpenView(MainView::kPath);
  MainView* home = MainView::Instance;
  ASSERT_NE(home, nullptr);
  // Compared with the wallet and not with 1234, because the balance need not start at zero.
  EXPECT_EQ(TextAt(MainView::kPath, "cash/Text"), std::to_string(Currency::GetAmount(CurrencyID::Cash)));
  EXPECT_FALSE(home->cash_btn->gameObject()->activeSelf());  // the shop is locked
  Currency::AddAmount(CurrencyID::MusicCoin, 5);             // any currency rewrites the cash label
  Currency::AddAmount(CurrencyID::Cash, 6);
  EXPECT_EQ(TextAt(MainView::kPath, "cash/Text"), std::to_string(Currency::GetAmount(CurrencyID::Cash)));
  ASSERT_NE(home->mail_redpoint, nullptr);
  EXPECT_FALSE(home->mail_redpoint->enabled());
  home->SetMailRedPoint(true);
  EXPECT_TRUE(home->mail_redpoint->enabled());
}

TEST_F(Home, TheBarSelectsByItsArgumentAndTheAlbumTabOpensTheSongList) {
  // One opening of the bar: its argument, the tab it must select and whether the song list must be
  // open afterwards.
  struct Case {
    ArgPtr arg;
    NavigationSelection selection;
    bool list;
  };
  // No argument at all behaves like "Album"; "Room" is the case that leaves the song list closed.
  const Case cases[] = {
      {nullptr, NavigationSelection::Album, true},
      {std::make_shared<StringArg>("Album"), NavigationSelection::Album, true},
      {std::make_shared<StringArg>("Room"), NavigationSelection::Room, false},
  };
  for (const Case& c : cases) {
    ViewManager::HideAllView();
    // The hide handler is called directly so that the bar has left its previous state before the
    // next case opens it. The guard covers the first round, when there may be no bar yet.
    if (NavigationView::Inst) NavigationView::Inst->OnHide();
    ViewManager::OpenView(NavigationView::kPath, c.arg);
    ASSERT_NE(NavigationView::Inst, nullptr);
    EXPECT_EQ(NavigationView::Inst->navigationSelection, c.selection);
    EXPECT_EQ(Open(ViewType::MusicListView), c.list);
    EXPECT_TRUE(Open(MainView::kPath));
    // The play area is the opposite of the list: shown on the room tab, hidden while the song list
    // is open.
    EXPECT_EQ(NavigationView::Inst->rect_play->gameObject()->activeSelf(), !c.list);
  }
  // From the room, the album tab opens the list; the room button leaves it again.
  scene.Press(hometest::HomeScene::Button(NavigationView::kPath, "rect_album/btn_album"));
  // The last case above left Room selected, so this selection comes from the tap.
  EXPECT_EQ(NavigationView::Inst->navigationSelection, NavigationSelection::Album);
  EXPECT_TRUE(Open(ViewType::MusicListView));
  scene.Press(hometest::HomeScene::Button(NavigationView::kPath, "btn_room"));
  EXPECT_EQ(NavigationView::Inst->navigationSelection, NavigationSelection::Room);
  EXPECT_FALSE(Open(ViewType::MusicListView));
  EXPECT_TRUE(Open(MainView::kPath));
}

TEST_F(Home, ShopTabGreyedWhileLockedAndRefusedWhenEveryTaskIsDone) {
  ViewManager::OpenView(NavigationView::kPath, std::make_shared<StringArg>("Room"));
  NavigationView* bar = NavigationView::Inst;
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->selectionBtns[NavigationSelection::Shop]->interactable);
  EXPECT_TRUE(bar->shopLock->gameObject()->activeSelf());
  // Every task of the last chapter done: the tip flashes, the selection stays.
  MainTask* chain = MainTask::inst;
  // The chapter is set before the tasks are rebuilt, because the loop below marks whatever allTask
  // holds at that point. Swapped, it would mark the earlier chapter's tasks.
  chain->chapter = chain->maxChapter;
  chain->InitCurrentChapterTask();
  for (const auto& t : chain->allTask) chain->saveHash.insert(t.id);
  ASSERT_TRUE(chain->IsAllComplete());
  // The tip is at full alpha straight after the call, before any step.
  bar->OnClickShopUp(false);
  EXPECT_EQ(bar->navigationSelection, NavigationSelection::Room);
  EXPECT_FLOAT_EQ(bar->canvasGroup_TaskAllCompleteTip->alpha, 1);
  // The two waits bracket the tip's life: still full at 0.4 s, gone by 0.9 s in total.
  scene.Seconds(0.4f);
  EXPECT_FLOAT_EQ(bar->canvasGroup_TaskAllCompleteTip->alpha, 1);
  scene.Seconds(0.5f);
  EXPECT_FLOAT_EQ(bar->canvasGroup_TaskAllCompleteTip->alpha, 0);
}

TEST_F(Home, SongNamesAreCutAtLettersAndDifficultiesColoured) {
  ViewManager::OpenView(NavigationView::kPath, std::make_shared<StringArg>("Room"));
  NavigationView* bar = NavigationView::Inst;
  // Thirty wide letters without a space leave no word boundary to cut at, so the cut has to fall
  // between letters.
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "W";
  std::string shown = NavigationView::FitName(bar->songName, wide, 200);
  // More than three characters means at least one letter survives beside the dots. It also
  // protects the next line, where size() - 3 is unsigned and would wrap for a shorter string.
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // The width is measured on the label handed to FitName, not worked out from the returned string.
  EXPECT_LE(bar->songName->preferredWidth(), 200);
  EXPECT_EQ(NavigationView::FitName(bar->songName, "Ode", 200), "Ode");
  // Grade 12 ends in the same digit as grade 2 yet belongs to the easy colour, so comparing the
  // last character alone would give the wrong answer.
  EXPECT_EQ(NavigationView::DifficultyColor("difficulty_grade12"), NavigationView::easyColor);
  EXPECT_EQ(NavigationView::DifficultyColor("difficulty_grade2"), NavigationView::normalColor);
  EXPECT_EQ(NavigationView::DifficultyColor("difficulty_grade3"), NavigationView::hardColor);
}

TEST_F(Home, MusicCoinShortfallNamesTheNewestSongAndPlaysIt) {
  int newest = MusicManager::Instance().GetNewestSong(0, false);
  ViewManager::OpenView(CoinBalanceView::kPath, std::make_shared<BalanceViewArg>(CurrencyID::MusicCoin, "T", "D"));
  auto* popup = scene.Get<CoinBalanceView>(CoinBalanceView::kPath);
  ASSERT_NE(popup, nullptr);
  // The level id splits into hundreds and remainder without padding: 101 reads "1-1" and 112 reads
  // "1-12".
  EXPECT_EQ(popup->levelText->text(), std::to_string(newest / 100) + "-" + std::to_string(newest % 100));
  EXPECT_TRUE(popup->levelBlock->activeSelf());
  // For music coins the level block takes the place of the description, even though the argument
  // carries the text "D".
  EXPECT_FALSE(popup->description->gameObject()->activeSelf());
  EXPECT_EQ(popup->title->text(), "T");
  scene.Press(popup->playBtn);
  // Either the play view is open or the log names its prefab; both show that the popup asked for
  // it.
  EXPECT_TRUE(Open(ViewType::PianoGameView) || engine::Log::Contains("Prefab/PianoGameView"));
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), newest);
  EXPECT_FALSE(PianoGameManager::Instance->clickByMusicList);
}

TEST_F(Home, EnergyPurchasesFreeFirstThenPricedAndLimitedToTen) {
  // A missing key is not the same as a stored 0. Without the key the purchase is "Free" with an
  // empty count; with 0 stored, as at the end of this test, it shows (0/10) and the first price.
  SecurePrefs::DeleteKey(PurchaseView::kCountKey);
  // Enough diamonds that the priced purchase below does not run into a shortfall.
  Currency::AddAmount(CurrencyID::Diamond, 10000);
  ViewManager::OpenView(PurchaseView::kPath);
  auto* shop = scene.Get<PurchaseView>(PurchaseView::kPath);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->priceText->text(), "Free");
  EXPECT_EQ(shop->hpCount->text(), "");
  int diamonds = Currency::GetAmount(CurrencyID::Diamond);
  shop->OnClickPurchase();
  // The free purchase costs no diamonds but still counts, moving the stored count to 1.
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), diamonds);
  EXPECT_EQ(SecurePrefs::GetInt(PurchaseView::kCountKey), 1);
  EXPECT_TRUE(Open(ViewType::GetRewardView));
  EXPECT_FALSE(Open(PurchaseView::kPath));
  ViewManager::HideAllView();

  std::vector<std::string> prices = ConstConfig::GetStringArray("107");
  // Ten purchases need ten prices; the check also guards the indexing below.
  ASSERT_GE(prices.size(), 10u);
  // The stored count is the index of the next price: after 3 purchases the fourth entry,
  // prices[3], is due, and buying it stores 4. The count is written before the opening, which is
  // when the labels pick it up.
  SecurePrefs::SetInt(PurchaseView::kCountKey, 3);
  ViewManager::OpenView(PurchaseView::kPath);
  EXPECT_EQ(shop->hpCount->text(), "<color=#4b3406>(3/10)</color>");
  EXPECT_EQ(shop->priceText->text(), prices[3]);
  diamonds = Currency::GetAmount(CurrencyID::Diamond);
  shop->OnClickPurchase();
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), diamonds - std::stoi(prices[3]));
  EXPECT_EQ(SecurePrefs::GetInt(PurchaseView::kCountKey), 4);
  ViewManager::HideAllView();

  // At 10 the limit is reached: the count changes colour, and a click opens the alert while the
  // diamonds and the count stay as they were.
  SecurePrefs::SetInt(PurchaseView::kCountKey, 10);
  ViewManager::OpenView(PurchaseView::kPath);
  EXPECT_EQ(shop->hpCount->text(), "<color=#d23228>(10/10)</color>");
  diamonds = Currency::GetAmount(CurrencyID::Diamond);
  shop->OnClickPurchase();
  EXPECT_TRUE(Open(ViewType::AlertView));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::Diamond), diamonds);
  EXPECT_EQ(SecurePrefs::GetInt(PurchaseView::kCountKey), 10);

  SecurePrefs::SetInt(PurchaseView::kCountKey, 0);  // a new day
  ViewManager::OpenView(PurchaseView::kPath);
  EXPECT_EQ(shop->hpCount->text(), "<color=#4b3406>(0/10)</color>");
  EXPECT_EQ(shop->priceText->text(), prices[0]);
}

TEST_F(Home, ADiamondShortfallDuringAPurchaseKeepsThePurchaseOpen) {
  // With 2 purchases stored the next one is priced. A missing key would make it free, and an empty
  // wallet would then cause no shortfall.
  SecurePrefs::SetInt(PurchaseView::kCountKey, 2);
  ViewManager::OpenView(PurchaseView::kPath);
  auto* shop = scene.Get<PurchaseView>(PurchaseView::kPath);
  // Taking away the whole balance leaves exactly zero, whatever the wallet started with.
  Currency::SubAmount(CurrencyID::Diamond, Currency::GetAmount(CurrencyID::Diamond));
  shop->OnClickPurchase();
  EXPECT_TRUE(Open(PurchaseView::kPath));
  EXPECT_TRUE(Open(CoinBalanceView::kPath));
  // The count moves with a completed purchase, so a shortfall must leave it at 2.
  EXPECT_EQ(SecurePrefs::GetInt(PurchaseView::kCountKey), 2);
}
