/*
 * Renders the real shop screen and judges it by pixels: how many distinct colours a frame has, how
 * much text is drawn, and how a cell's background and icon look before and after it sells out.
 * Each check reads a frame after some scene time has passed, so layout and view changes have
 * settled. The thresholds are loose lower or upper bounds, not exact images; the saved shots are
 * for looking at.
 */
#include <gtest/gtest.h>

#include "Config/ConfigManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/Shop/MonthlyPack.h"
#include "View/Shop/ShopColumnTitle.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct ShopShots : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override {
    Currency::Init();
    ShopManager::Init();
  }
  // The colour of the frame at a screen point (y up).
  engine::Color32 Pixel(engine::Vector2 p) {
    // Frame rows run from the top, four bytes a pixel, while y counts from the bottom. In a frame
    // 10 wide and 5 high, the point (2, 1) is in row 3, at byte (3 * 10 + 2) * 4 = 128. The point
    // must lie inside the frame.
    auto f = scene.Frame();
    int w = scene.display.width(), h = scene.display.height();
    size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * w + static_cast<int>(p.x)) * 4;
    return {f[i], f[i + 1], f[i + 2], f[i + 3]};
  }
  engine::Vector2 Centre(engine::Component* c) {
    engine::Vector3 corners[4];
    c->gameObject()->rectTransform()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
};

}  // namespace

TEST_F(ShopShots, ShopScreenTopAndSmallCells) {
  ViewManager::OpenView(ShopView::kPath);
  scene.Seconds(1.0f);
  scene.Save("shop_top");
  ShopView* v = ShopView::Inst;
  ASSERT_NE(v, nullptr);
  EXPECT_GT(scene.DistinctColours(), 60u);
  EXPECT_GT(scene.TextPixels(v->Titles()[0]->titleText), 150);
  EXPECT_GT(scene.TextPixels(v->diamondText), 40);
  MonthlyPack* card = v->gameObject()->GetComponentInChildren<MonthlyPack>();
  EXPECT_GT(scene.TextPixels(card->totalValueText), 60);

  // Opening the view again while it is up scrolls the same ShopView to section 101, so v stays
  // valid.
  ViewManager::OpenView(ShopView::kPath, std::make_shared<IntArg>(101));
  scene.Seconds(0.5f);
  scene.Save("shop_cells");
  ShopLittlePackItem* cash = nullptr;
  for (auto* c : v->gameObject()->GetComponentsInChildren<ShopLittlePackItem>())
    if (c->config.id == 1011) cash = c;
  ASSERT_NE(cash, nullptr);
  // The free cell's purple background shows at its corner, its counter text draws.
  engine::Vector3 corners[4];
  cash->rectTransform()->GetWorldCorners(corners);
  engine::Color32 bg = Pixel({corners[0].x + 14, corners[2].y - 60});
  EXPECT_GT(bg.b, 170);
  EXPECT_LT(bg.g, 120);
  EXPECT_GT(scene.TextPixels(cash->freeCountText), 40);
  // Sold out: the dark mask covers the icon.
  engine::Vector2 icon = {corners[2].x - 24, corners[2].y - 24};
  engine::Color32 before = Pixel(icon);
  cash->OnBtnClick();
  // The claim puts the reward popup over the shop; it has to go before the next frame is read.
  ViewManager::HideView("Prefab/View/Reward/GetRewardView");
  scene.Seconds(0.5f);
  scene.Save("shop_sold_out");
  engine::Color32 after = Pixel(icon);
  // The same screen point is compared, so the cell must not have moved. The three channels
  // together must fall by more than 120, for example from 600 to below 480.
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 120);
  EXPECT_GT(scene.TextPixels(cash->refreshText), 60);
}
