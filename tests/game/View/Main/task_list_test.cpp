// The task list and the three-way choice, driven headless over the real task table.
#include <gtest/gtest.h>

#include "Config/MainTaskConfig.h"
#include "Main/AwardType.h"
#include "View/Main/CoinBalanceView.h"
#include "View/MainTask/MainTaskItem.h"
#include "View/MainTask/MainTaskNextItem.h"
#include "View/MainTask/MainTaskView.h"
#include "View/Room/SkinSelectView.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Main/home_views_scene.h"

using engine::SecurePrefs;

namespace {

// Follows a task from the list through payment to the choice it may lead to, reading the chain,
// the wallet and the stored strings after each stage. Tests open a view and, where they need list
// items, run two steps before looking them up with ItemOf. Payment takes the coins at once, while
// completion waits for the flying coins to land, so the tests check before and after that delay.
// The choice view works on RoomManager's in-memory layouts and stores the result on confirmation.
struct Tasks : ::testing::Test {
  hometest::HomeScene scene;
  static bool Open(const char* path) { return ViewManager::IsOpenView(path); }
  static void SetCoins(int n) {
    Currency::SubAmount(CurrencyID::MusicCoin, Currency::GetAmount(CurrencyID::MusicCoin));
    Currency::AddAmount(CurrencyID::MusicCoin, n);
  }
  // Looks an item up by task id and not by position. Items without a config are skipped, and null
  // means the list is not there or shows no such task.
  MainTaskItem* ItemOf(int taskId) {
    UIView* v = ViewManager::GetView(MainTaskView::kPath);
    if (!v) return nullptr;
    for (MainTaskItem* item : v->gameObject()->GetComponentsInChildren<MainTaskItem>(false))
      if (item->config && item->config->id == taskId) return item;
    return nullptr;
  }
};

}  // namespace

TEST_F(Tasks, TheListShowsTheOpenTasksInOrderAndNamesTheFirstItemForTheTutorial) {
  ViewManager::OpenView(MainTaskView::kPath);
  scene.Step(2);
  MainTask* chain = MainTask::inst;
  ASSERT_GT(chain->GetTaskCount(), 1);
  for (int i = 0; i < chain->GetTaskCount(); ++i) EXPECT_NE(ItemOf(chain->GetTaskIDByIndex(i)), nullptr) << i;
  UIView* view = ViewManager::GetView(MainTaskView::kPath);
  // The full child path is checked because it depends on the item being named "item0"; another
  // name would break the lookup.
  EXPECT_NE(view->transform()->Find("panel/layout/content/item0/purchase"), nullptr);
  auto* list = dynamic_cast<MainTaskView*>(view);
  EXPECT_FALSE(list->nextItem->gameObject()->activeSelf());
}

TEST_F(Tasks, AShortfallOpensThePopupAndPaysNothing) {
  ViewManager::OpenView(MainTaskView::kPath);
  scene.Step(2);
  int first = MainTask::inst->GetTaskIDByIndex(0);
  MainTaskItem* item = ItemOf(first);
  ASSERT_NE(item, nullptr);
  // A positive cost keeps the balance set below, cost - 1, from going negative.
  ASSERT_GT(item->config->cost, 0);
  SetCoins(item->config->cost - 1);
  scene.Press(item->btn);
  EXPECT_TRUE(Open(CoinBalanceView::kPath));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), item->config->cost - 1);
  EXPECT_FALSE(MainTask::inst->IsTaskComplete(first));
  // The popup goes with the list.
  ViewManager::HideView(MainTaskView::kPath);
  EXPECT_FALSE(Open(CoinBalanceView::kPath));
}

TEST_F(Tasks, APaidTaskCompletesWhenItsCoinsLandAndADoubleTapPaysOnce) {
  ViewManager::OpenView(MainTaskView::kPath);
  scene.Step(2);
  int first = MainTask::inst->GetTaskIDByIndex(0);
  MainTaskItem* item = ItemOf(first);
  ASSERT_NE(item, nullptr);
  int cost = item->config->cost;
  // Twice the cost makes a second charge visible: with a cost of 3 the wallet goes from 6 to 3
  // when paid once, but to 0 when paid twice.
  SetCoins(cost * 2);
  auto finished = scene.Listen("finish_main_task");
  // Lets the opening's input block pass, as Press does, since the handler is called directly here.
  scene.Seconds(0.2f);
  item->OnClickOther();
  item->OnClickOther();  // while the coins fly
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), cost);
  EXPECT_FALSE(MainTask::inst->IsTaskComplete(first));
  // Long enough for the coins to land, which completes the task and closes the list. The balance
  // must not move again at that point.
  scene.Seconds(1.0f);
  EXPECT_TRUE(MainTask::inst->IsTaskComplete(first));
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), cost);
  EXPECT_FALSE(Open(MainTaskView::kPath));
  EXPECT_EQ(SecurePrefs::GetString("taskProgress101"), std::to_string(first) + ",");
  // A clothing task leads to its choice, which reports the task.
  const MainTaskConfig* row = MainTaskConfig::GetConfig(first);
  if (row->taskType == 2) {
    EXPECT_TRUE(Open(SkinSelectView::kPath));
  }
  // A clothing task has not been reported yet, because its choice is still open; other tasks are
  // reported on completion.
  EXPECT_EQ(finished->n, row->taskType == 2 ? 0 : 1);
}

TEST_F(Tasks, BarHandlesAndBubblesFollowTheBigBatches) {
  MainTask* chain = MainTask::inst;
  std::vector<float> hx, bx, shares;
  // The layout is computed for a bar 500 wide before any list is open, with one handle position
  // per big batch.
  MainTaskView::BarLayout(500, &hx, &bx, &shares);
  ASSERT_EQ(hx.size(), chain->bigBtach_count_dic.size());
  ASSERT_FALSE(hx.empty());
  EXPECT_FLOAT_EQ(hx.back(), 500);
  // A bubble sits in the middle of its segment, and the first segment starts at 0. Handles at 200
  // and 500 would put the bubbles at 100 and 350.
  EXPECT_FLOAT_EQ(bx[0], hx[0] / 2);
  for (size_t i = 1; i < hx.size(); ++i) EXPECT_FLOAT_EQ(bx[i], (hx[i] + hx[i - 1]) / 2);
  ViewManager::OpenView(MainTaskView::kPath);
  scene.Step(2);
  auto* list = scene.Get<MainTaskView>(MainTaskView::kPath);
  EXPECT_EQ(list->handles.size(), hx.size() - 1);  // the last handle goes back at once
  EXPECT_EQ(list->bubbles.size(), hx.size());
}

TEST_F(Tasks, FurnitureChoiceFromATaskShowsVariantsLiveAndStoresTheConfirmedOne) {
  auto finished = scene.Listen("finish_main_task");
  // The argument holds the item, its kind (1 furniture, 2 clothing), whether a task opened the
  // choice, and the task to report. Coming from a task there is no cancel button, and OK appears
  // once a variant is picked.
  ViewManager::OpenView(SkinSelectView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{101001, 1, 1, 101006}));
  auto* choice = scene.Get<SkinSelectView>(SkinSelectView::kPath);
  ASSERT_NE(choice, nullptr);
  EXPECT_FALSE(choice->btn_cancel->gameObject()->activeSelf());
  EXPECT_FALSE(choice->btn_ok->gameObject()->activeSelf());
  EXPECT_EQ(choice->uiSelectIndex, 3);  // nothing stored: no button raised
  choice->OnClickSkin(2);
  EXPECT_TRUE(choice->btn_ok->gameObject()->activeSelf());
  // Furniture variants are stored one above the button index, so button 2 gives 3.
  EXPECT_EQ(*RoomManager::inst->furnitureLayout->find(101001), 3);
  EXPECT_EQ(SecurePrefs::GetString(RoomManager::FurnitureKey(101)), "");  // in memory only
  choice->OnClickOK();
  // The stored entry is the item id followed directly by the variant and a comma: 101001 and 3
  // become "1010013,".
  EXPECT_EQ(SecurePrefs::GetString(RoomManager::FurnitureKey(101)), "1010013,");
  ASSERT_EQ(finished->n, 1);
  EXPECT_EQ(ArgAs<IntArg>(finished->last)->value, 101006);
  EXPECT_FALSE(ViewManager::IsOpenView(SkinSelectView::kPath));
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::NavigationView));
}

TEST_F(Tasks, ClothingChoiceFromABubbleCancelsBackToTheStoredVariant) {
  // Stored before the opening so that the choice can raise button 1. Clothing keeps the button
  // index itself, without the furniture's added one.
  RoomManager::inst->SaveClothDataByIndex(101001, 1);
  ViewManager::OpenView(SkinSelectView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{101001, 2, 0}));
  auto* choice = scene.Get<SkinSelectView>(SkinSelectView::kPath);
  EXPECT_EQ(choice->uiSelectIndex, 1);
  EXPECT_TRUE(choice->btn_cancel->gameObject()->activeSelf());
  choice->OnClickSkin(2);
  EXPECT_EQ(*RoomManager::inst->clothLayout->find(101001), 2);
  choice->OnClickCancel();
  // The pick of 2 was applied live, so cancelling has to write the stored 1 back into the layout.
  EXPECT_EQ(*RoomManager::inst->clothLayout->find(101001), 1);
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::TypeSelectView));
  // Reopened for another item, every button starts lowered before the new one is raised.
  ViewManager::OpenView(SkinSelectView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{101002, 2, 0}));
  // Nothing is stored for 101002, so the index falls back to 3, past the last button, and the mark
  // raised for the previous item must be gone.
  EXPECT_EQ(choice->uiSelectIndex, 3);
  for (engine::Image* mark : choice->selects) EXPECT_FALSE(mark->gameObject()->activeSelf());
}
