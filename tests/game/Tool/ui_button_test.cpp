/*
 * Feeds simulated pointer input through the engine to buttons and a closable tip, and checks which
 * messages run and in what order. The Button fixture records each button callback and the global
 * click event in one log, so a test compares a whole sequence at once. Feedback extends it with
 * the curves that UIScale animates by. Input takes effect only when a frame is stepped, so each
 * test injects, steps and then looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/CoroutineManager.h"
#include "Base/CurveManager.h"
#include "Event/EventManager.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Anchors and pivot at the lower left make x and y the box's corner in its parent, so the numbers
// in the tests can be compared directly with pointer positions.
Image* Box(Transform* parent, const char* name, float x, float y, float w, float h) {
  auto* go = GameObject::Create(name, parent);
  RectTransform* rt = go->rectTransform();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({x, y});
  rt->set_sizeDelta({w, h});
  return go->AddComponent<Image>();
}

// Drags its children's presses away once the finger moves past the threshold.
struct Dragger : Component, IDragHandler {
  // Nothing to do: implementing the interface is enough to make the object a drag target.
  void OnDrag(PointerEventData&) override {}
};

struct Button : ::testing::Test {
  // Declared before the engine and so destroyed after it, since the callbacks registered in SetUp
  // write here.
  Calls log;
  Engine eng;
  GameObject* canvas = nullptr;
  UIButton* btn = nullptr;
  void SetUp() override {
    engine::Log::SetEcho(false);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    btn = Box(canvas->transform(), "PlayBtn", 100, 100, 100, 100)->gameObject()->AddComponent<UIButton>();
    btn->AddClick([this] { log.push_back("click"); });
    btn->AddBtnDown([this] { log.push_back("down"); });
    btn->AddBtnUp([this] { log.push_back("up"); });
    btn->AddBtnExit([this] { log.push_back("exit"); });
    // The event carries the name of the pressed object and shares the log, which also fixes its
    // place before "down".
    EventManager::AddListener(
        "button_click", [this](ArgPtr a) { log.push_back("event:" + ArgAs<StringArg>(a)->value); }, canvas);
  }
  void TearDown() override { engine::Log::SetEcho(true); }
  void Frame() { eng.Step(1 / 60.0); }
  // Press and release get a frame each, so the button handles them separately.
  void Tap(Vector2 down, Vector2 up) {
    Input::InjectPointerDown(0, down);
    Frame();
    Input::InjectPointerUp(0, up);
    Frame();
  }
};

TEST_F(Button, ReleaseWithinFiftyPixelsClicksAndAtFiftyOnlyLeaves) {
  // 110 to 159 is 49 pixels and still a click; 160 makes it 50. Both points lie inside the button,
  // which spans 100 to 200, so the distance decides and not the area.
  Tap({110, 150}, {159, 150});
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "click"}));
  log.clear();
  Tap({110, 150}, {160, 150});
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "exit"}));
}

TEST_F(Button, TwoTapsOfOneFingerWithinOneFrameAreTwoClicks) {
  // Down, up, down within one frame (the second press of a quick double tap), then up.
  Input::InjectPointerDown(0, {150, 150});
  // All three events are queued before the frame is stepped. None may be merged or lost, or the
  // second click would be missing.
  Input::InjectPointerUp(0, {150, 150});
  Input::InjectPointerDown(0, {150, 150});
  Frame();
  Input::InjectPointerUp(0, {150, 150});
  Frame();
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "click", "event:PlayBtn", "down", "up", "click"}));
}

TEST_F(Button, LeavingWhilePressedRunsTheLeaveMessageOnce) {
  Input::InjectPointerDown(0, {150, 150});
  Frame();
  // Moving off the button runs the exit message at once, before the release.
  Input::InjectPointerMove(0, {400, 400});
  Frame();
  Input::InjectPointerUp(0, {400, 400});
  Frame();
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "exit", "up", "exit"})) << "the far release leaves again";
}

TEST_F(Button, NotInteractableDispatchesButDoesNotClickWhileTheTutorialStepStillRuns) {
  btn->interactable = false;
  // The tutorial message ignores interactable and is used up by this tap, so the second tap below
  // logs no "guide".
  btn->AddClickGuide([this] { log.push_back("guide"); });
  Tap({150, 150}, {150, 150});
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "guide", "exit"}));
  EXPECT_EQ(btn->GetGuideMsg(), nullptr) << "the tutorial message runs once";
  btn->interactable = true;
  btn->AddClick([this] { log.push_back("second"); });  // replaces the first
  log.clear();
  Tap({150, 150}, {150, 150});
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "second"}));
}

TEST_F(Button, DragWithinTheSlopClicksOnlyForAPendingTutorialStep) {
  // The button now sits under a box that covers its place, so the Dragger on that parent can take
  // over the press.
  canvas->transform()->Find("PlayBtn")->SetParent(Box(canvas->transform(), "List", 0, 0, 720, 600)->transform());
  btn->transform()->parent()->gameObject()->AddComponent<Dragger>();
  for (bool guide : {false, true}) {
    log.clear();
    // Without a tutorial message the taken press ends after "up", with neither click nor exit.
    // With one, both the tutorial and the click run, as the release is only 20 pixels away.
    if (guide) btn->AddClickGuide([this] { log.push_back("guide"); });
    Input::InjectPointerDown(0, {150, 150});
    Frame();
    Input::InjectPointerMove(0, {150, 170});  // past the drag threshold: the drag takes the press
    Frame();
    Input::InjectPointerUp(0, {150, 170});
    Frame();
    if (guide)
      EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "guide", "click"}));
    else
      EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up"}));
  }
}

TEST_F(Button, SecondFingerIgnoresThePressAndMakesTheReleaseTutorialOnly) {
  Input::InjectPointerDown(1, {600, 600});  // another finger already down
  Input::InjectPointerDown(0, {150, 150});
  Frame();
  EXPECT_TRUE(log.empty()) << "a multi-touch press is ignored entirely";
  Input::InjectPointerUp(0, {150, 150});
  Input::InjectPointerUp(1, {600, 600});
  Frame();
  // Drops whatever the release of the ignored press may have logged, so the next list holds the
  // second press alone.
  log.clear();
  // Pressed alone, released while a second finger is down: no click, only the leave.
  Input::InjectPointerDown(0, {150, 150});
  Frame();
  Input::InjectPointerDown(1, {600, 600});
  Frame();
  Input::InjectPointerUp(0, {150, 150});
  Frame();
  EXPECT_EQ(log, (Calls{"event:PlayBtn", "down", "up", "exit"}));
}

TEST_F(Button, MissingClickMessageIsLogged) {
  // Removes the click message set in SetUp. The log is cleared next, so the text found must come
  // from this tap.
  btn->buttonMsg.reset();
  engine::Log::Clear();
  Tap({150, 150}, {150, 150});
  EXPECT_TRUE(engine::Log::Contains("UI Button not had button Action"));
}

TEST_F(Button, StandardPressAnimationScalesAndDarkens) {
  btn->AddBothBtnDownAndUp(true);
  Input::InjectPointerDown(0, {150, 150});
  // Twelve frames are 0.2 s, by which time the animation must have reached its end values.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(btn->transform()->localScale().x, 0.95f, 1e-4f);
  EXPECT_NEAR(btn->img->color().r, 0.5f, 1e-4f);
  Input::InjectPointerUp(0, {150, 150});
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_NEAR(btn->transform()->localScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(btn->img->color().r, 1.f, 1e-4f);
}

struct Feedback : Button {
  CurveManager curves;
  void SetUp() override {
    Button::SetUp();
    GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    std::string err;
    // A failed parse leaves SetUp here, before inst is set, and the test body does not run.
    ASSERT_TRUE(CurveManager::Parse(R"({"clickDown": [[0, 1, 0, 0], [0.2, 0.8, 0, 0]],
                                        "clickUp": [[0, 0.8, 0, 0], [0.2, 1, 0, 0]], "CurveList": []})",
                                    curves, &err))
        << err;
    CurveManager::inst = &curves;
  }
  void TearDown() override {
    // The curves belong to this fixture and are destroyed before the engine in the base, so the
    // global pointer must be cleared first.
    CurveManager::inst = nullptr;
    Button::TearDown();
  }
};

TEST_F(Feedback, PositionFeedbackMovesUpAndBackUnlessASlideOutIsPending) {
  auto* go = btn->gameObject();
  // Inactive while the component is added, so that its type and direction are set before it
  // starts.
  go->SetActive(false);
  auto* scale = go->AddComponent<UIScale>();
  scale->type = EffectType::Position;
  scale->Direction = ScaleDirection::Up;
  go->SetActive(true);
  float y0 = go->transform()->localPosition().y;
  Input::InjectPointerDown(0, {150, 150});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(go->transform()->localPosition().y, y0 + 10, 1e-3f);
  Input::InjectPointerUp(0, {150, 150});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(go->transform()->localPosition().y, y0, 1e-3f);
  // With a slide-out pending the release leaves the position alone.
  Input::InjectPointerDown(0, {150, 150});
  for (int i = 0; i < 20; ++i) Frame();
  bool slid = false;
  // A set afterAnim marks the slide-out as pending. The release must neither move the button back
  // from y0 + 10 nor run the action itself.
  scale->afterAnim = [&] { slid = true; };
  Input::InjectPointerUp(0, {150, 160});
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(go->transform()->localPosition().y, y0 + 10, 1e-3f);
  EXPECT_FALSE(slid);
}

TEST_F(Feedback, ScaleFeedbackFollowsTheClickCurves) {
  auto* go = btn->gameObject();
  auto* scale = go->AddComponent<UIScale>();
  int downs = 0;
  // Only the press action is given. It must run once, however many frames the finger stays down.
  scale->SetDEUAction([&] { ++downs; }, nullptr, nullptr);
  Input::InjectPointerDown(0, {150, 150});
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-3f) << "the press curve ends at 0.8";
  Input::InjectPointerUp(0, {150, 150});
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(go->transform()->localScale().x, 1.f, 1e-3f);
}

TEST(TipCloseTest, TapOutsideClosesTapInsideOnlyWithSelfCloseAndFadeInIgnoresTaps) {
  engine::Log::SetEcho(false);
  Engine eng;
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // A screen-sized box behind the tip, so that taps outside the tip still land on something.
  Box(canvas->transform(), "Back", 0, 0, 720, 1280);
  auto* tip = Box(canvas->transform(), "Tip", 100, 100, 200, 200)->gameObject()->AddComponent<TipClose>();
  int closed = 0;
  auto tap = [&](Vector2 p) {
    Input::InjectPointerDown(0, p);
    eng.Step(1 / 60.0);
    Input::InjectPointerUp(0, p);
    eng.Step(1 / 60.0);
  };
  tip->OpenAnim();
  tip->SetCloseAction([&] { ++closed; });
  // Only a tap's two frames have passed since OpenAnim, so the tip does not react yet.
  tap({500, 500});  // during the fade-in
  EXPECT_EQ(closed, 0);
  eng.StepFrames(30);
  EXPECT_TRUE(tip->canvasGroup()->interactable);
  tap({150, 150});  // inside
  EXPECT_EQ(closed, 0);
  tap({500, 500});  // outside
  EXPECT_EQ(closed, 1);
  // Input is switched off as soon as the closing starts, before the alpha has faded out.
  EXPECT_FALSE(tip->canvasGroup()->interactable);
  eng.StepFrames(30);
  EXPECT_NEAR(tip->canvasGroup()->alpha, 0.f, 1e-4f);
  EXPECT_TRUE(tip->gameObject()->activeSelf()) << "closed but still active";
  tip->CanSelfClose = true;
  tip->OpenAnim();
  tip->SetCloseAction([&] { ++closed; });
  eng.StepFrames(30);
  tap({150, 150});
  // One more than before: the action runs once for this close, although it has been set twice.
  EXPECT_EQ(closed, 2);
  engine::Log::SetEcho(true);
}

}  // namespace
