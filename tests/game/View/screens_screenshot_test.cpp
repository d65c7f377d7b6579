// Screenshots of the mail list and detail, the sign-in page and the skin shop, checked on pixels.
#include <gtest/gtest.h>

#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/DailyBonus/DailyBonusItem.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailItem.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailView.h"
#include "View/Reward/GetRewardView.h"
#include "View/SkinShop/SkinItem.h"
#include "View/SkinShop/SkinManager.h"
#include "View/SkinShop/SkinShopView.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct ScreenShots : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override { Currency::Init(); }
  // Frame rows run from the top while y runs up from the bottom, so y is flipped: in a frame 1000
  // pixels high, y = 0 reads row 999. Each pixel takes four bytes. The point must lie inside the
  // frame, and each call reads a new frame.
  engine::Color32 Pixel(engine::Vector2 p) {
    auto f = scene.Frame();
    int w = scene.display.width(), h = scene.display.height();
    size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * w + static_cast<int>(p.x)) * 4;
    return {f[i], f[i + 1], f[i + 2], f[i + 3]};
  }
  // Turns fractions of a component's rectangle into a point, with (0, 0) at the bottom left and
  // (1, 1) at the top right. For corners (100, 200) and (300, 240), fractions 0.1 and 0.5 give
  // (120, 220).
  static engine::Vector2 Inside(engine::Component* c, float fx, float fy) {
    engine::Vector3 k[4];
    c->gameObject()->rectTransform()->GetWorldCorners(k);
    return {k[0].x + (k[2].x - k[0].x) * fx, k[0].y + (k[2].y - k[0].y) * fy};
  }
};

}  // namespace

TEST_F(ScreenShots, MailListAndDetail) {
  engine::DateTime today = engine::DateTime::UtcNow().Date();
  MailManager::SaveAlbumSettlementMail(3, 101, "2", {{101, 1001, 20, 0}}, today);
  MailManager::SaveMonthlyMail(today.AddDays(-2).ToInvariantString(), 12, {{101, 1001, 100, 0}, {107, 7001, 2, 0}});
  ViewManager::OpenView(MailView::kPath);
  scene.Seconds(0.6f);
  scene.Save("mail_list");
  EXPECT_GT(scene.DistinctColours(), 40u);
  std::vector<MailItem*> rows;
  // Inactive rows are left out, so the count below covers just the two mails saved above.
  for (MailItem* r : MailView::Instance->gameObject()->GetComponentsInChildren<MailItem>())
    if (r->gameObject()->activeInHierarchy()) rows.push_back(r);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_GT(scene.TextPixels(rows[0]->titleText), 80);
  EXPECT_GT(scene.TextPixels(rows[0]->dateText), 40);
  engine::Color32 unread = Pixel(Inside(rows[0], 0.6f, 0.1f));  // the warm unread background
  EXPECT_GT(unread.r, 240);
  // The limit on blue is what tells the warm tint from plain white, which would pass the red
  // check.
  EXPECT_LT(unread.b, 235);
  EXPECT_GT(scene.TextPixels(MailView::Instance->unreadText), 40);

  rows[0]->Click();
  scene.Seconds(0.6f);
  scene.Save("mail_detail");
  auto* d = dynamic_cast<MailDetailView*>(ViewManager::GetView(MailDetailView::kPath));
  ASSERT_NE(d, nullptr);
  EXPECT_GT(scene.TextPixels(d->content), 150);
  EXPECT_GT(scene.TextPixels(d->mailTitle), 100);
  // The highlighted rank draws in its colour (#FFB54C), not as tag text.
  EXPECT_EQ(d->content->text().find("【"), std::string::npos);
  int highlight = 0;
  // The tolerances leave room for blended glyph edges: red from 236, green 157 to 205 and blue 37
  // to 115 count as the highlight colour.
  auto f = scene.Frame();
  for (size_t i = 0; i + 3 < f.size(); i += 4)
    if (std::abs(f[i] - 0xFF) < 20 && std::abs(f[i + 1] - 0xB5) < 25 && std::abs(f[i + 2] - 0x4C) < 40) ++highlight;
  EXPECT_GT(highlight, 30);
  engine::Color32 button = Pixel(Inside(d->mailBtn, 0.1f, 0.5f));  // green: claim
  EXPECT_GT(button.g, button.r + 40);
}

TEST_F(ScreenShots, SignInPage) {
  ViewManager::OpenView(DailyBonusView::kPath);
  scene.Seconds(0.3f);
  scene.Save("sign_in");
  DailyBonusView* v = DailyBonusView::Instance;
  ASSERT_NE(v, nullptr);
  // Stops the test here on a wrong size, because items 0, 2 and 6 are indexed below.
  ASSERT_EQ(v->items.size(), 7u);
  EXPECT_GT(scene.DistinctColours(), 40u);
  // Today's band is orange, a coming day's purple.
  engine::Color32 today = Pixel(Inside(v->items[0]->LightImages[0], 0.2f, 0.5f));
  engine::Color32 coming = Pixel(Inside(v->items[2]->LightImages[0], 0.2f, 0.5f));
  // Each pair needs one strong and one weak channel, so a white or grey pixel fails both bands.
  EXPECT_GT(today.r, 200);
  EXPECT_LT(today.b, 90);
  EXPECT_GT(coming.b, 200);
  EXPECT_LT(coming.g, 120);
  EXPECT_GT(scene.TextPixels(v->items[6]->title), 40);
}

TEST_F(ScreenShots, SkinShop) {
  SkinManager::Init();
  ViewManager::OpenView(SkinShopView::kPath);
  scene.Seconds(0.3f);
  SkinShopView* v = SkinShopView::Instance;
  ASSERT_NE(v, nullptr);
  // Everything read below, from the name and button text to the frame and lock, belongs to this
  // second cell, so the click must come first and get some frames to take effect.
  v->skinItems[1]->Click();
  scene.Seconds(0.2f);
  scene.Save("skin_shop");
  EXPECT_GT(scene.DistinctColours(), 60u);
  EXPECT_GT(scene.TextPixels(v->skinName), 80);
  EXPECT_GT(scene.TextPixels(v->GetBtnText), 60);
  // The chosen cell wears the gold frame; the locked cell its lock.
  SkinItem* chosen = v->skinItems[1];
  EXPECT_TRUE(chosen->Selected->gameObject()->activeSelf());
  EXPECT_TRUE(chosen->Lock->gameObject()->activeSelf());
  // The height fraction 0.995 samples just under the top edge, where the frame is drawn: in a cell
  // 200 pixels high that is 1 pixel down.
  engine::Color32 frame = Pixel(Inside(chosen->Selected, 0.5f, 0.995f));
  EXPECT_GT(frame.r, 200);
  EXPECT_GT(frame.g, 150);
  EXPECT_LT(frame.b, 120);
}
