/*
 * Checks how the loading screen ends: the logo animation and the progress bar run in parallel with
 * the launch, and the end is reported once the logo is complete, the launch has succeeded and the
 * bar is full. Without a network the check popup appears first and its retry button starts the
 * loading again. Progress is read from the events recorded by the simulated host, so the order and
 * number of reports can be compared. The later tests draw the loading, network and gender views
 * and check their texts and pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/UIButton.h"
#include "Tool/WordLanguageDelay.h"
#include "View/Loading/GenderView.h"
#include "View/Loading/LoadingView.h"
#include "View/Loading/NetCheckView.h"
#include "engine/core/templates.h"
#include "engine/device/device.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/prefs/player_prefs.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct LoadingScreen : ::testing::Test {
  viewtest::ViewScene scene{nlohmann::json{{"sdk.channel", "QervGoogle"}}};
  LoadingView* view = nullptr;
  NetCheckView* net = nullptr;
  void SetUp() override {
    Kovrin::KovrinSdk::Instance();
    auto* lv = engine::Templates::Instantiate(LoadingView::kPath, scene.canvas->transform());
    auto* nv = engine::Templates::Instantiate(NetCheckView::kPath, scene.canvas->transform());
    ASSERT_TRUE(lv && nv);
    // The popup starts hidden, so finding it active later means the loading view has shown it.
    nv->SetActive(false);
    // The app object holds both views, the same places in which the real start scene leaves them.
    scene.app->LoadingView = lv;
    scene.app->NetCheckView = nv;
    view = lv->GetComponent<LoadingView>();
    net = nv->GetComponent<NetCheckView>();
    // 0 means offline, while 1 and 2 both count as a connection here. Offline tests change the
    // value before OnShow, which reads it at once.
    engine::Device::SetInternetReachability(2);
  }
  // The cast result is dereferenced unchecked, so the scene's bridge must be running on a
  // simulated host.
  engine::SimulatedHost& Host() {
    return *std::dynamic_pointer_cast<engine::SimulatedHost>(scene.eng.Service<engine::JavaBridge>().host());
  }
  // The "view_state" values of the "startAPP_loading" events so far.
  std::vector<std::string> States() {
    // Events keep the order in which they were sent, and other tracked events are left out, so the
    // list can be compared as a whole.
    std::vector<std::string> out;
    for (auto& c : Host().CallsTo("track")) {
      auto j = nlohmann::json::parse(c.payload);
      if (j["eventName"] == "startAPP_loading") out.push_back(j["data"]["view_state"]);
    }
    return out;
  }
  // The state "尾帧" (last frame) is reported when the loading ends, so finding it is the sign that
  // the end was reached.
  bool Ended() {
    for (const std::string& s : States())
      if (s == "尾帧") return true;
    return false;
  }
  // Runs the button's action and one frame, so the popup and the tracked events are up to date
  // when it returns.
  void TapRetry() {
    net->btn_reconnect->buttonMsg->Invoke();
    scene.Step();
  }
};

TEST_F(LoadingScreen, EarlySuccessSpeedsTheLogoUpAndEndsWhenItCompletes) {
  view->OnShow(nullptr);
  scene.Seconds(0.2f);
  EXPECT_FALSE(view->logoAnimSuccess);
  EventManager::Dispatch(EventName::loading_success);
  // The triple speed must be set during the dispatch itself, as no frame runs in between.
  EXPECT_FLOAT_EQ(view->rig_logos_logo->timeScale, 3);
  // 0.8 s of logo left at triple speed, then 0.3 s of bar.
  scene.Seconds(0.35f);
  // The 0.8 s of logo take about 0.27 s at triple speed, and with 0.3 s of bar the end comes at
  // about 0.57 s. That lies between this check at 0.35 s and the next at 0.95 s.
  EXPECT_FALSE(Ended());
  scene.Seconds(0.6f);
  EXPECT_TRUE(view->logoAnimSuccess);
  EXPECT_TRUE(Ended());
  EXPECT_FLOAT_EQ(view->img_slider->fillAmount(), 1);
  // Only once, also when the event comes again.
  EventManager::Dispatch(EventName::loading_success);
  scene.Seconds(0.5f);
  // The end state is counted, not just looked for, because a second success event must not report
  // it again.
  int ends = 0;
  for (const std::string& s : States()) ends += s == "尾帧";
  EXPECT_EQ(ends, 1);
}

// The view is on screen from the start scene's first frame: showing it neither blanks it nor fades
// it in again, and it still announces its opening.
TEST_F(LoadingScreen, ShowingKeepsTheViewOnScreen) {
  std::vector<std::string> announced;
  auto* watcher = engine::GameObject::Create("watcher");
  EventManager::AddListener(
      EventName::finish_openview_anim, [&](ArgPtr a) { announced.push_back(ArgAs<StringArg>(a)->value); }, watcher);
  scene.Step();
  view->OnShow(nullptr);
  // Alpha is read before each step, so the first reading falls right after OnShow and would catch
  // a view blanked for a single frame.
  for (int f = 0; f < 20; ++f) {
    EXPECT_FLOAT_EQ(view->group->alpha, 1) << "frame " << f;
    scene.Step();
  }
  // Comparing the whole list demands exactly one announcement, carrying the name of the view's
  // object.
  EXPECT_EQ(announced, std::vector<std::string>{view->gameObject()->name()});
}

TEST_F(LoadingScreen, BarWaitsAtSevenTenthsForTheLaunch) {
  view->OnShow(nullptr);
  // Without a success event the bar stops at 0.7 however long the launch takes.
  scene.Seconds(8);
  EXPECT_NEAR(view->img_slider->fillAmount(), 0.7f, 1e-3);
  EXPECT_FALSE(Ended());
  EventManager::Dispatch(EventName::loading_success);
  // The logo is complete by now, so only the 0.3 s of bar remain and 0.4 s are enough.
  scene.Seconds(0.4f);
  EXPECT_TRUE(Ended());
}

TEST_F(LoadingScreen, NoNetworkShowsTheCheckAndEachRetryHasOneAction) {
  engine::Device::SetInternetReachability(0);
  view->OnShow(nullptr);
  EXPECT_TRUE(net->gameObject()->activeSelf());
  // Each failed check sends two states, the loading error and its reason, no network.
  EXPECT_EQ(States(), (std::vector<std::string>{"加载错误", "错误原因:没有网络"}));
  TapRetry();  // still offline: the popup again, with a single retry
  EXPECT_TRUE(net->gameObject()->activeSelf());
  // The second failure brings the count to 4. An action added again at each showing would run
  // twice on this or the next tap and send more.
  EXPECT_EQ(States().size(), 4u);
  engine::Device::SetInternetReachability(2);
  TapRetry();
  EXPECT_FALSE(net->gameObject()->activeSelf());
  EXPECT_EQ(States().size(), 4u);
  // After a retry that finds the network the bar runs as usual and again waits at 0.7 for the
  // launch.
  scene.Seconds(6);
  EXPECT_NEAR(view->img_slider->fillAmount(), 0.7f, 1e-3);
  EventManager::Dispatch(EventName::loading_success);
  scene.Seconds(2);
  EXPECT_TRUE(Ended());
}

TEST_F(LoadingScreen, RetryAfterTheLaunchFinishedFillsTheBarAtOnce) {
  engine::Device::SetInternetReachability(0);
  view->OnShow(nullptr);
  scene.Seconds(2);  // the logo has long completed
  // Only the flag is set and no event is sent: the launch finished while the popup was up, so the
  // retry has to look at the flag or the bar would wait without end.
  scene.app->loadingsuccess = true;
  engine::Device::SetInternetReachability(1);
  TapRetry();
  // The bar starts low even though the launch is done, then fills in about 0.3 s.
  EXPECT_LT(view->img_slider->fillAmount(), 0.2f);
  scene.Seconds(0.35f);
  EXPECT_FLOAT_EQ(view->img_slider->fillAmount(), 1);
  EXPECT_TRUE(Ended());
}

struct LoadingShots : ::testing::Test {
  viewtest::ShotScene scene;
};

TEST_F(LoadingShots, LoadingView) {
  auto* go = engine::Templates::Instantiate(LoadingView::kPath, scene.canvas->transform());
  auto* view = go->GetComponent<LoadingView>();
  view->OnShow(nullptr);
  scene.Seconds(2.5f);
  scene.Save("loading");
  // A blank or single-colour frame would have far fewer colours, so this shows that the artwork
  // was drawn.
  EXPECT_GT(scene.DistinctColours(), 40u);
  EXPECT_GT(view->img_slider->fillAmount(), 0.2f);
  auto* tips = go->transform()->Find("Tips")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(tips->text(), "Tuning the piano...");
  EXPECT_GT(scene.TextPixels(tips), 150);
  EXPECT_GT(scene.TextPixels(go->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>()), 400);
}

TEST_F(LoadingShots, NetCheckView) {
  auto* go = engine::Templates::Instantiate(NetCheckView::kPath, scene.canvas->transform());
  // The view is created from its template without ViewManager, and the texts that depend on the
  // language are initialised by hand before the title is read.
  for (auto* d : go->GetComponentsInChildren<WordLanguageDelay>()) d->Init();
  go->GetComponent<NetCheckView>()->OnShow(std::make_shared<ActionArg>([] {}));
  scene.Seconds(0.5f);
  scene.Save("netcheck");
  auto* title = go->transform()->Find("Panel/Title")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "No connection");
  EXPECT_GT(scene.TextPixels(title), 150);
}

TEST_F(LoadingShots, GenderView) {
  // Opened through ViewManager, unlike the two views above, because the test also follows the view
  // leaving the open list.
  ViewManager::OpenView(GenderView::kPath);
  scene.Seconds(0.5f);
  scene.Save("gender");
  auto* title = ViewManager::GetView(GenderView::kPath)
                    ->transform()
                    ->Find("Panel/Title")
                    ->gameObject()
                    ->GetComponent<engine::Text>();
  EXPECT_EQ(title->text(), "Tell us about you");
  EXPECT_GT(scene.TextPixels(title), 150);
  // A choice is stored and the view leaves the open list.
  auto* male = ViewManager::GetView(GenderView::kPath)->transform()->Find("Panel/Items/Male")->gameObject();
  male->GetComponent<UIButton>()->buttonMsg->Invoke();
  // Input is switched off as soon as a choice is made, stays off while the view closes, and must
  // be back about half a second after that.
  EXPECT_FALSE(scene.input->activeSelf());
  scene.Seconds(0.7f);
  // The default is false, so a choice that was never stored fails here.
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("SetGender", false));
  EXPECT_FALSE(ViewManager::IsOpenView(GenderView::kPath));
  scene.Seconds(0.5f);
  EXPECT_TRUE(scene.input->activeSelf());
}

}  // namespace
