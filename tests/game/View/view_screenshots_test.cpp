/*
 * Opens the reward popup and the toast through ViewManager, each with its argument object, lets
 * the scene run for a moment and then checks the drawn frame. A text passes when enough pixels
 * change as it is hidden, so a label that is set but not drawn fails. Currency is initialised
 * before each test opens its view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Main/Award.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/Other/AlertView.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct ViewShots : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override { Currency::Init(); }
};

TEST_F(ViewShots, RewardView) {
  ViewManager::OpenView(
      GetRewardView::kPath,
      std::make_shared<AwardArrayArg>(
          "商城",
          std::vector<Award>{
              {101, 1001, 50, 0}, {101, 1002, 1200, 0}, {101, 1003, 3, 0}, {108, 8001, 0, 0}, {102, 2003, 1, 0}}));
  scene.Seconds(1.0f);
  scene.Save("reward");
  // A frame with only the backdrop's few flat colours would stay well below this limit.
  EXPECT_GT(scene.DistinctColours(), 40u);
  auto* view = dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath));
  EXPECT_GT(scene.TextPixels(view->title), 150);
  EXPECT_GT(scene.TextPixels(view->closeText), 150);
  EXPECT_GT(scene.TextPixels(view->awardObjs[1]->text), 60);
}

TEST_F(ViewShots, Toast) {
  ViewManager::OpenView(AlertView::kPath, std::make_shared<StringArg>("Language changed."));
  scene.Seconds(0.5f);
  scene.Save("toast");
  auto* view = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
  EXPECT_GT(scene.TextPixels(view->text), 150);
}

}  // namespace
