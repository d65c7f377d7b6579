#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/ui/canvas.h"
#include "game/support/view_scene.h"

namespace {

using engine::GameObject;

// A view that counts its hooks.
struct ProbeView : UIView {
  int inits = 0, shows = 0, hides = 0, backs = 0;
  ArgPtr last;
  void OnInit() override {
    UIView::OnInit();
    ++inits;
  }
  void OnShow(ArgPtr a) override {
    UIView::OnShow(a);
    ++shows;
    last = a;
  }
  void OnHide() override { ++hides; }
  void OnClickBack() override { ++backs; }
};

struct Spec {
  int order = 20;
  bool hasBack = false, grayBack = false, hideOnClickBack = false, hideDestory = false, amend = false;
  bool childCanvas = false;
};

void Register(const std::string& path, Spec s) {
  engine::Templates::Register(path, [s](engine::Transform* parent) {
    auto* go = GameObject::Create("Probe", parent);
    go->rectTransform()->StretchToParent();
    auto* c = go->AddComponent<engine::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = s.order;
    auto* set = go->AddComponent<ViewSetting>();
    set->hasBack = s.hasBack;
    set->grayBack = s.grayBack;
    set->hideOnClickBack = s.hideOnClickBack;
    set->hideDestory = s.hideDestory;
    set->amendSortingOrder = s.amend;
    set->openSoundName = SoundEffectName::不播放;
    if (s.childCanvas) {
      auto* inner = GameObject::Create("Inner", go->transform());
      auto* ic = inner->AddComponent<engine::Canvas>();
      ic->overrideSorting = true;
      ic->sortingOrder = s.order + 1;
      auto* sparkle = GameObject::Create("Sparkle", go->transform());
      sparkle->AddComponent<engine::ParticleSystem>()->renderer.sortingOrder = s.order + 2;
      sparkle->SetActive(false);
    }
    go->AddComponent<ProbeView>();
    return go;
  });
}

const char* kLow = "Test/Views/Low";
const char* kMid = "Test/Views/Mid";
const char* kMidToo = "Test/Views/MidToo";
const char* kHigh = "Test/Views/High";
const char* kPopup = "Test/Views/Popup";
const char* kGrayPopup = "Test/Views/GrayPopup";
const char* kAmend = "Test/Views/Amend";
const char* kFading = "Test/Views/Fading";
const char* kNoScript = "Test/Views/NoScript";

struct Views : ::testing::Test {
  static void SetUpTestSuite() {
    Register(kLow, {.order = 10});
    Register(kMid, {.order = 30});
    Register(kMidToo, {.order = 30});
    Register(kHigh, {.order = 50});
    Register(kPopup, {.order = 40, .hasBack = true, .hideOnClickBack = true, .hideDestory = true});
    Register(kGrayPopup, {.order = 60, .hasBack = true, .grayBack = true});
    Register(kAmend, {.order = 20, .amend = true, .childCanvas = true});
    Register(kFading, {.order = 25});
    engine::Templates::Register(kNoScript, [](engine::Transform* p) { return GameObject::Create("NoScript", p); });
    // The home screen's own template belongs to the home screen; a probe stands in while it is absent.
    if (!engine::Templates::Has(ViewType::MainView)) Register(ViewType::MainView, {.order = 15});
  }
  viewtest::ViewScene scene;
  std::vector<std::string> events;
  void SetUp() override {
    auto* owner = GameObject::Create("events");
    for (const char* id : {EventName::open_view, EventName::hide_view})
      EventManager::AddListener(
          id, [this, id](ArgPtr a) { events.push_back(std::string(id) + " " + ArgAs<StringArg>(a)->value); }, owner);
  }
  static ProbeView* Probe(const std::string& path) { return dynamic_cast<ProbeView*>(ViewManager::GetView(path)); }
};

TEST_F(Views, OpenListFollowsSortingOrderWithTiesGoingInFront) {
  ViewManager::OpenView(kHigh);
  ViewManager::OpenView(kLow);  // lower order: goes behind, the front stays
  EXPECT_EQ(ViewManager::GetFrontView(), kHigh);
  ViewManager::OpenView(kMid);
  ViewManager::OpenView(kMidToo);  // same order as kMid: the later opened is in front of it
  EXPECT_EQ(ViewManager::openList(), (std::vector<std::string>{kLow, kMid, kMidToo, kHigh}));
  EXPECT_EQ(ViewManager::OpenViewCount(), 4);
  EXPECT_EQ(events, (std::vector<std::string>{"open_view Test/Views/High", "open_view Test/Views/Low",
                                              "open_view Test/Views/Mid", "open_view Test/Views/MidToo"}));
  // The instance is named after the last path segment and IsOpenView knows it by path.
  EXPECT_EQ(ViewManager::GetView(kMid)->gameObject()->name(), "Mid");
  EXPECT_TRUE(ViewManager::IsOpenView(kMid));
  EXPECT_FALSE(ViewManager::IsOpenView(kPopup));
}

// (The base fade is skipped on a re-opening only for ViewType paths, whose last segment names the
// field; see the item details view's test.)
TEST_F(Views, ReopeningShowsAgainWithoutEventOrMove) {
  ViewManager::OpenView(kMid, std::make_shared<IntArg>(1));
  ViewManager::OpenView(kHigh);
  scene.Seconds(0.5f);
  ProbeView* mid = Probe(kMid);
  ASSERT_NE(mid, nullptr);
  events.clear();
  ViewManager::OpenView(kMid, std::make_shared<IntArg>(2));
  EXPECT_EQ(mid->inits, 1);
  EXPECT_EQ(mid->shows, 2);
  EXPECT_EQ(ArgAs<IntArg>(mid->last)->value, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ViewManager::GetFrontView(), kHigh);
}

TEST_F(Views, FirstOpeningFadesInOverAThirdOfASecond) {
  ViewManager::OpenView(kLow);
  ProbeView* v = Probe(kLow);
  EXPECT_FLOAT_EQ(v->group->alpha, 0);
  scene.Seconds(0.15f);
  EXPECT_GT(v->group->alpha, 0.2f);
  EXPECT_LT(v->group->alpha, 1);
  scene.Seconds(0.2f);
  EXPECT_FLOAT_EQ(v->group->alpha, 1);
  EXPECT_FALSE(v->groupTweener.IsActive());
}

TEST_F(Views, AmendmentRaisesTheViewAndItsChildrenOnce) {
  ViewManager::OpenView(kHigh);   // order 50
  ViewManager::OpenView(kAmend);  // order 20 -> 60, children shifted by 40
  UIView* v = ViewManager::GetView(kAmend);
  EXPECT_EQ(v->viewCanvas->sortingOrder, 60);
  auto* inner = v->transform()->Find("Inner")->gameObject()->GetComponent<engine::Canvas>();
  EXPECT_EQ(inner->sortingOrder, 61);
  // The inactive particle system is not shifted.
  EXPECT_EQ(
      v->transform()->Find("Sparkle")->gameObject()->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder, 22);
  EXPECT_EQ(ViewManager::GetFrontView(), kAmend);
  ViewManager::OpenView(kAmend);
  EXPECT_EQ(v->viewCanvas->sortingOrder, 60);
  EXPECT_EQ(inner->sortingOrder, 61);
  // Hidden and opened again over the same front view: 60 is not below 50, nothing changes.
  ViewManager::HideView(kAmend);
  ViewManager::OpenView(kAmend);
  EXPECT_EQ(v->viewCanvas->sortingOrder, 60);
}

TEST_F(Views, BackLayerSitsUnderTheFrontMostViewThatAsksForIt) {
  engine::Canvas* back = ViewManager::backCanvas();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ViewManager::backSorting(), 5);
  ViewManager::OpenView(kLow);
  EXPECT_FALSE(back->gameObject()->activeSelf());
  ViewManager::OpenView(kPopup);  // order 40, hasBack, not grey
  EXPECT_TRUE(back->gameObject()->activeSelf());
  EXPECT_EQ(back->sortingOrder, 38);
  EXPECT_FLOAT_EQ(ViewManager::backImage()->color().a, 0);
  ViewManager::OpenView(kGrayPopup);  // order 60, grey
  EXPECT_EQ(back->sortingOrder, 58);
  EXPECT_NEAR(ViewManager::backImage()->color().a, 150 / 255.f, 1e-4);
  ViewManager::OpenView(kHigh);  // no back, under the grey popup
  EXPECT_EQ(back->sortingOrder, 58);
  ViewManager::HideView(kGrayPopup);
  EXPECT_EQ(back->sortingOrder, 38);
  EXPECT_FLOAT_EQ(ViewManager::backImage()->color().a, 0);
}

TEST_F(Views, BackTapGoesToTheFrontViewOnly) {
  ViewManager::OnClickViewBack();  // nothing open: nothing happens
  ViewManager::OpenView(kPopup);
  ViewManager::OpenView(kHigh);  // front without hasBack: a tap does nothing, even with a popup behind
  scene.Seconds(0.5f);
  ViewManager::OnClickViewBack();
  EXPECT_TRUE(ViewManager::IsOpenView(kPopup));
  ViewManager::HideView(kHigh);
  ViewManager::OpenView(kGrayPopup);  // hasBack but no hideOnClickBack: its OnClickBack runs
  ViewManager::OnClickViewBack();
  EXPECT_EQ(Probe(kGrayPopup)->backs, 1);
  ViewManager::HideView(kGrayPopup);
  engine::Ref<GameObject> popup(ViewManager::GetView(kPopup)->gameObject());
  ViewManager::OnClickViewBack();  // hides and destroys the popup
  EXPECT_FALSE(ViewManager::IsOpenView(kPopup));
  scene.Step();
  EXPECT_FALSE(popup);
  EXPECT_EQ(ViewManager::GetView(kPopup), nullptr);
}

TEST_F(Views, ATapOnTheBackLayerHidesThePopup) {
  ViewManager::OpenView(kPopup);
  scene.Seconds(0.5f);
  scene.Tap({360, 1200});
  EXPECT_FALSE(ViewManager::IsOpenView(kPopup));
}

TEST_F(Views, DestroyedOnHideAndOpenedAgainIsFresh) {
  ViewManager::OpenView(kLow);
  scene.Seconds(0.5f);
  ProbeView* first = Probe(kLow);
  ViewManager::HideView(kLow, true, false);
  EXPECT_EQ(ViewManager::GetView(kLow), nullptr);
  ViewManager::OpenView(kLow);
  ProbeView* second = Probe(kLow);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->inits, 1);
}

TEST_F(Views, ReopeningWithinTheFadeOfADestroyedViewKeepsTheNewInstance) {
  ViewManager::OpenView(kFading);
  scene.Seconds(0.5f);
  UIView* old = ViewManager::GetView(kFading);
  engine::Ref<GameObject> oldObj(old->gameObject());
  // A view that fades itself out: close fade running, kept active, destroyed on hide.
  old->CloseAnim(nullptr);
  ViewManager::HideView(kFading, true, true);
  scene.Seconds(0.1f);
  ViewManager::OpenView(kFading);
  engine::Ref<GameObject> fresh(ViewManager::GetView(kFading)->gameObject());
  EXPECT_NE(fresh.Get(), oldObj.Get());
  scene.Seconds(0.5f);
  EXPECT_FALSE(oldObj);  // the pending removal took the old one
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(ViewManager::GetView(kFading)->gameObject(), fresh.Get());
  EXPECT_TRUE(ViewManager::IsOpenView(kFading));
}

TEST_F(Views, HidingWhatIsNotOpenIsReported) {
  events.clear();
  ViewManager::HideView(kMid);
  EXPECT_TRUE(engine::Log::Contains("openViewList not find Test/Views/Mid"));
  EXPECT_TRUE(events.empty());
  ViewManager::OpenView(kNoScript);
  EXPECT_TRUE(engine::Log::Contains("not find view script at Test/Views/NoScript prefab "));
  EXPECT_EQ(ViewManager::OpenViewCount(), 0);
  ViewManager::RefreshView(kMid);  // never opened: nothing
  EXPECT_EQ(ViewManager::GetView(kMid), nullptr);
}

TEST_F(Views, HideAllHidesEverythingSilently) {
  ViewManager::OpenView(kLow);
  ViewManager::OpenView(kPopup);
  events.clear();
  ViewManager::HideAllView(false);
  EXPECT_EQ(ViewManager::OpenViewCount(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Probe(kLow)->hides, 1);
  EXPECT_FALSE(Probe(kLow)->gameObject()->activeSelf());
}

TEST_F(Views, EachOpeningBlocksInputForFifteenHundredths) {
  ViewManager::OpenView(kLow);
  EXPECT_FALSE(scene.input->activeSelf());
  scene.Seconds(0.1f);
  ViewManager::OpenView(kMid);  // restarts the block
  scene.Seconds(0.1f);
  EXPECT_FALSE(scene.input->activeSelf());
  scene.Seconds(0.1f);
  EXPECT_TRUE(scene.input->activeSelf());
  ViewManager::OpenView(kHigh, nullptr, false);  // no block asked
  EXPECT_TRUE(scene.input->activeSelf());
  ViewManager::OpenView(kMidToo);
  ViewManager::KillEventTweener();
  scene.Seconds(0.5f);
  EXPECT_FALSE(scene.input->activeSelf());  // stays blocked until the caller gives input back
}

TEST_F(Views, ASceneWithoutABackLayerGetsOne) {
  engine::DestroyImmediate(scene.viewBack);
  ViewManager::Init();
  ASSERT_NE(ViewManager::backCanvas(), nullptr);
  EXPECT_EQ(ViewManager::backCanvas()->gameObject()->transform()->parent(), scene.canvas->transform());
  ViewManager::OpenView(kPopup);
  EXPECT_TRUE(ViewManager::backCanvas()->gameObject()->activeSelf());
  EXPECT_EQ(ViewManager::backCanvas()->sortingOrder, 38);
}

// The home screen in front with the Android channel: the interstitial comes once the idle count
// passes constant "109" (90 s), so after 91 ticks.
struct IdleViews : ::testing::Test {
  static void SetUpTestSuite() { Views::SetUpTestSuite(); }
  viewtest::ViewScene scene{nlohmann::json{{"sdk.channel", "QervGoogle"}}};
  int Inters() {
    Kovrin::KovrinSdk::Instance();  // binds the channel (and its simulated host) on first use
    auto host = std::dynamic_pointer_cast<engine::SimulatedHost>(scene.eng.Service<engine::JavaBridge>().host());
    return host ? host->CountCalls("showInterstitialAd") : -1;
  }
};

TEST_F(IdleViews, InterstitialAfterTheConstantPlusOneSecond) {
  ViewManager::OpenView(ViewType::MainView);
  EXPECT_TRUE(ViewManager::IsMainViewFront());
  EXPECT_TRUE(ViewManager::StartCount());
  scene.Seconds(90.5f);
  EXPECT_EQ(Inters(), 0);
  scene.Seconds(1.0f);
  EXPECT_EQ(Inters(), 1);
  // Another view in front stops the count; hiding it starts it again from 0.
  ViewManager::OpenView(kHigh);
  EXPECT_FALSE(ViewManager::StartCount());
  scene.Seconds(100);
  EXPECT_EQ(Inters(), 1);
  ViewManager::HideView(kHigh);
  EXPECT_TRUE(ViewManager::StartCount());
  EXPECT_FLOAT_EQ(ViewManager::countTime(), 0);
  scene.Seconds(90.5f);
  EXPECT_EQ(Inters(), 1);
  scene.Seconds(1.0f);
  EXPECT_EQ(Inters(), 2);
}

}  // namespace
