/*
 * Opens the item details with lists of item IDs and checks what is shown, when the fade runs, and
 * that closing keeps the view for later use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "View/Item/ItemDetailsView.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace {

struct ItemDetails : ::testing::Test {
  viewtest::ViewScene scene;
};

TEST_F(ItemDetails, ShowsTheFirstIdsWordsAndIconAndReopensWithoutAFade) {
  // Title, description and icon belong to 1001, the first ID. The 3 after it must not replace
  // them.
  ViewManager::OpenView(ItemDetailsView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{1001, 3}));
  ItemDetailsView* v = ItemDetailsView::Inst;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->title->text(), "Diamonds");
  EXPECT_EQ(v->description->text(), "Buys energy, boosters and shop goods.");
  EXPECT_NE(v->img_icon->sprite(), nullptr);
  EXPECT_TRUE(v->groupTweener.IsActive());  // the first opening fades in
  // Half a second passes before the view is opened again, this time over itself.
  scene.Seconds(0.5f);
  // A ViewType path opened again while open: its base show skips the fade.
  ViewManager::OpenView(ItemDetailsView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{2002}));
  EXPECT_FALSE(v->groupTweener.IsActive());
  EXPECT_FLOAT_EQ(v->group->alpha, 1);
  EXPECT_EQ(v->title->text(), "Starlight Skin");
  // The close button's action is invoked directly, so the view must leave the open list without a
  // further frame.
  v->btn_close->buttonMsg->Invoke();
  EXPECT_FALSE(ViewManager::IsOpenView(ItemDetailsView::kPath));
  EXPECT_EQ(ViewManager::GetView(ItemDetailsView::kPath), v);  // hidden, not destroyed
}

}  // namespace
