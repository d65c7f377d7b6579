// Headless screenshots of the task list, the shortfall and purchase popups and the three-way choice:
// each frame is drawn (not blank) and its title text really drew. With QUILL_VIEW_SHOTS set to a
// folder, every shot is also written there as a PNG.
#include <gtest/gtest.h>

#include <memory>

#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Main/BalanceViewArg.h"
#include "View/Main/CoinBalanceView.h"
#include "View/Main/PurchaseView.h"
#include "View/MainTask/MainTask.h"
#include "View/MainTask/MainTaskView.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Room/RoomManager.h"
#include "View/Room/SkinSelectView.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

// Draws popups and lists through a real scene and checks the pixels that come out. SetUp starts
// the services the views read; MainTask comes before RoomManager::SetChapter because the room
// takes its chapter from MainTask::inst. A test then opens a view by path, runs 0.6 s so the
// opening can settle, saves the frame and measures it. TextOf links the two halves by turning a
// view path and a child path into the Text whose pixels are counted.
struct HomeShots : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override {
    Currency::Init();
    MainTask::Init();
    RoomManager::Init();
    RoomManager::inst->SetChapter(MainTask::inst->chapter);
    FeatureManager::Init();
    PianoGameManager::Init();
    MusicManager::Init();
    // The wait is bounded: it stops as soon as the song catalogue reports success, or after 240
    // steps without failing the setup.
    for (int i = 0; i < 240 && !MusicManager::Instance().musicInfoSuccess; ++i) scene.Step();
  }
  // Null when the view does not exist, the child path does not resolve or the object carries no
  // Text. The child path is relative to the view's own transform.
  engine::Text* TextOf(const char* view, const char* child) {
    UIView* v = ViewManager::GetView(view);
    engine::Transform* t = v ? v->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  }
};

}  // namespace

TEST_F(HomeShots, TaskList) {
  ViewManager::OpenView(MainTaskView::kPath);
  scene.Seconds(0.6f);
  scene.Save("task_list");
  EXPECT_GT(scene.DistinctColours(), 40u);
  ASSERT_NE(TextOf(MainTaskView::kPath, "panel/Title"), nullptr);
  EXPECT_GT(scene.TextPixels(TextOf(MainTaskView::kPath, "panel/Title")), 100);
  EXPECT_GT(scene.TextPixels(TextOf(MainTaskView::kPath, "panel/layout/content/item0/name")), 100);
}

TEST_F(HomeShots, MusicCoinShortfallAndEnergyPurchase) {
  ViewManager::OpenView(CoinBalanceView::kPath,
                        std::make_shared<BalanceViewArg>(CurrencyID::MusicCoin, "Not enough music coins", ""));
  scene.Seconds(0.6f);
  scene.Save("coin_balance");
  EXPECT_GT(scene.DistinctColours(), 30u);
  EXPECT_GT(scene.TextPixels(TextOf(CoinBalanceView::kPath, "panel/Title")), 100);
  EXPECT_GT(scene.TextPixels(TextOf(CoinBalanceView::kPath, "panel/coin_BalanceInfo/Level")), 60);
  // The first popup is hidden before the second opens, so the second frame is measured without it.
  ViewManager::HideAllView();
  ViewManager::OpenView(PurchaseView::kPath);
  scene.Seconds(0.6f);
  scene.Save("energy_purchase");
  EXPECT_GT(scene.TextPixels(TextOf(PurchaseView::kPath, "ContentBg/Title")), 100);
  EXPECT_GT(scene.TextPixels(TextOf(PurchaseView::kPath, "ContentBg/purchase/Text")), 40);
}

TEST_F(HomeShots, ClothingChoice) {
  ViewManager::OpenView(SkinSelectView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{101001, 2, 1, 101001}));
  scene.Seconds(0.6f);
  auto* choice = dynamic_cast<SkinSelectView*>(ViewManager::GetView(SkinSelectView::kPath));
  // A variant is picked after the opening wait, so the saved frame shows the choice with button 1
  // pressed.
  choice->OnClickSkin(1);
  scene.Step(2);
  scene.Save("clothing_choice");
  // A missing sprite would not show up in the title's pixel count, so the icons are checked on
  // their own.
  for (engine::Image* icon : choice->icons) EXPECT_NE(icon->sprite(), nullptr);
  EXPECT_GT(scene.TextPixels(choice->title), 100);
}
