/*
 * Plays the feature-unlock animation and the level hint in a test scene and checks both what is
 * drawn and what the rest of the game is told. The fixture collects the names carried by
 * finish_feature_unlock in `finished`, so tests can compare the order of endings, while a stored
 * flag tells whether an animation played through. Tests advance time with scene.Seconds and
 * scene.Step, so an expectation holds for the time added up so far. The last test uses a guide
 * scene instead, where the same event starts a tutorial chain.
 */
#include <gtest/gtest.h>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureManager.h"
#include "View/Feature/FeatureUnlockInfoView.h"
#include "View/Feature/FeatureUnlockView.h"
#include "View/Music/MusicManager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/Guide/guide_scene.h"
#include "game/View/view_shots.h"

namespace {

struct FeatureViews : ::testing::Test {
  viewtest::ShotScene scene;
  std::vector<std::string> finished;
  void SetUp() override {
    EventManager::AddListener(
        EventName::finish_feature_unlock, [this](ArgPtr a) { finished.push_back(ArgAs<StringArg>(a)->value); },
        engine::GameObject::Create("l"));
  }
  // The default of false makes a feature whose flag was never written count as not yet played.
  static bool Played(const std::string& name) {
    return engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(name), false);
  }
  static void Open(const std::string& name) {
    ViewManager::OpenView(FeatureUnlockView::kPath, std::make_shared<StringArg>(name));
  }
  static bool Showing() { return ViewManager::IsOpenView(FeatureUnlockView::kPath); }
};

TEST_F(FeatureViews, TheAnimationPlaysOnceAndFliesToTheButton) {
  auto* button = ViewKit::Node(scene.canvas->transform(), "NavigationView", {0.5f, 0.5f}, {0, 0}, {720, 1280});
  // The nodes form the path NavigationView/rect_shop/btn_shop under the canvas; the end of the
  // flight is measured against the inner node.
  auto* shop =
      ViewKit::Node(ViewKit::Node(button->transform(), "rect_shop", {0, 0}, {120, 90}, {160, 120})->transform(),
                    "btn_shop", {0.5f, 0.5f}, {0, 0}, {120, 110});
  Open("shop");
  scene.Seconds(0.8f);
  scene.Save("feature_unlock");
  auto* view = FeatureUnlockView::Inst;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txt_taskName->text(), "Shop");
  EXPECT_EQ(view->img_icon->sprite()->name, "shop");
  EXPECT_NEAR(view->img_icon->transform()->localScale().x, 1, 0.01f);
  EXPECT_NEAR(view->img_mask->color().a, 0.59f, 0.01f);
  EXPECT_GT(scene.TextPixels(view->txt_taskName), 150);
  // The dimmed backdrop around the icon.
  engine::Color32 corner = scene.display.GetPixel(20, 20);
  EXPECT_LT(corner.r, 110);
  // At 0.8 s the icon stands at full size but the flag is still unset, because it marks a finished
  // animation, not a started one.
  EXPECT_FALSE(Played("shop"));
  scene.Seconds(0.7f);  // 1.5 s: flying
  engine::Vector3 icon = view->img_icon->transform()->position(), target = shop->transform()->position();
  EXPECT_LT(std::hypot(icon.x - target.x, icon.y - target.y), 120);
  // 0.8 + 0.7 + 0.2 makes 1.7 s in total, by which time the animation is over; the other tests
  // wait 1.7 s for the same reason.
  scene.Seconds(0.2f);
  EXPECT_TRUE(Played("shop"));
  EXPECT_FALSE(Showing());
  EXPECT_EQ(finished, (std::vector<std::string>{"shop"}));

  // Played already and no tutorial runs: it closes a frame later, still announcing the end.
  Open("shop");
  scene.Step(2);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(finished, (std::vector<std::string>{"shop", "shop"}));
}

TEST_F(FeatureViews, RequestsWhileBusyWaitForTheirView) {
  Open("main_task");
  scene.Seconds(0.5f);
  Open("daily_bonus");  // waits for the sign-in view to close
  Open("street");       // waits for this view to close
  // 0.5 + 1.2 s brings main_task to its end. The queued request opens in the frames after that,
  // hence the two steps below.
  scene.Seconds(1.2f);
  EXPECT_EQ(finished, (std::vector<std::string>{"main_task"}));
  scene.Step(2);
  EXPECT_TRUE(Showing());
  // street was requested after daily_bonus yet goes first: its condition, the closing of this
  // view, is met sooner.
  EXPECT_EQ(FeatureUnlockView::Inst->config.feature_name, "street");
  scene.Seconds(1.7f);
  EXPECT_TRUE(Played("street"));
  EXPECT_FALSE(Played("daily_bonus"));
  // The test never opens the sign-in view; the hide_view event carrying its path is enough to
  // release the waiting request.
  EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>(ViewType::DailyBonusView));
  scene.Step(2);
  EXPECT_EQ(FeatureUnlockView::Inst->config.feature_name, "daily_bonus");
  scene.Seconds(1.7f);
  EXPECT_TRUE(Played("daily_bonus"));
  EXPECT_EQ(finished, (std::vector<std::string>{"main_task", "street", "daily_bonus"}));
}

TEST_F(FeatureViews, AViewHiddenEarlyDoesNotMarkTheFeature) {
  Open("mail");
  scene.Seconds(0.5f);
  // Hidden at 0.5 s, the view still announces its end but leaves the flag unset, so the next Open
  // plays the whole animation again.
  ViewManager::HideView(FeatureUnlockView::kPath, false, false);
  EXPECT_FALSE(Played("mail"));
  EXPECT_EQ(finished, (std::vector<std::string>{"mail"}));
  Open("mail");
  scene.Seconds(1.7f);
  EXPECT_TRUE(Played("mail"));
}

TEST_F(FeatureViews, TheHintShowsTheLevelsStillNeeded) {
  FeatureConfig row;
  row.id = 1;
  row.feature_name = "mail";
  row.unlock_condition = "1;20_x";
  row.word_key = "FeatureName_mail";
  row.icon_path = "Feature/mail";
  FeatureConfig::UseRows({row});
  // With 5 levels cleared and 20 taken from the condition "1;20_x", the counter reads 5/20. The 15
  // missing levels are three quarters of the goal, which agrees with the handle's right offset of
  // -75.
  MusicManager::Instance().levelclear = 5;
  ViewManager::OpenView(FeatureUnlockInfoView::kPath, std::make_shared<StringArg>("mail"));
  auto* view = FeatureUnlockInfoView::Instance;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->txt_icon_text->text(), "<color=red>5</color>/20");
  EXPECT_FLOAT_EQ(view->handleRectTransform->offsetMax().x, -75);
  EXPECT_EQ(view->txt_alert_text->text(), "Clear 20 songs to unlock");
  EXPECT_EQ(view->txt_taskName->text(), "Mailbox");
  scene.Seconds(0.5f);
  scene.Save("feature_hint");
  EXPECT_NEAR(view->gameObject()->rectTransform()->anchoredPosition().y, -100, 0.5f);
  EXPECT_GT(scene.TextPixels(view->txt_alert_text), 100);
  // The hint closes by itself: 0.5 + 1.2 s after opening it is gone without a tap.
  scene.Seconds(1.2f);
  EXPECT_FALSE(ViewManager::IsOpenView(FeatureUnlockInfoView::kPath));
}

}  // namespace

// Hiding the view announces its end too, as the mail test shows, so a step that hides it in answer
// to that announcement could send the event twice.
TEST(FeatureUnlockEnd, ATutorialStepHidingTheViewAtItsEndAnnouncesTheEndOnce) {
  guidetest::GuideScene scene;
  std::vector<std::string> finished;
  EventManager::AddListener(
      EventName::finish_feature_unlock, [&finished](ArgPtr a) { finished.push_back(ArgAs<StringArg>(a)->value); },
      engine::GameObject::Create("l"));
  // A chain that starts on the shop's unlock and first hides the unlock view, as the shop's does.
  GuideManager& guide = scene.Start({guidetest::Row(21600, 1, "start", "finish_feature_unlock;shop"),
                                     guidetest::Row(21601, 2, "hide_view", FeatureUnlockView::kPath),
                                     guidetest::Row(21602, 3, "wait", "0.5"), guidetest::Row(21603, 4, "end")});
  ViewManager::OpenView(FeatureUnlockView::kPath, std::make_shared<StringArg>("shop"));
  // The animation has ended and the chain has passed its hide_view row; it is now inside the 0.5 s
  // wait, so 21600 is still the running head.
  scene.Seconds(1.7f);
  EXPECT_EQ(finished, (std::vector<std::string>{"shop"}));
  EXPECT_EQ(guide.curGuideHeadID, 21600);
  EXPECT_TRUE(guide.prepareGuide.empty()) << "a second end queued the running chain again";
  // 0.6 s outlasts the wait of 0.5 s, and the end row then completes the chain.
  scene.Seconds(0.6f);
  EXPECT_TRUE(GuideManager::IsGuideComplete(21600));
  EXPECT_FALSE(guide.Guiding);
  EXPECT_FALSE(ViewManager::IsOpenView(FeatureUnlockView::kPath));
}
