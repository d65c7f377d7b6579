/*
 * Feeds injected finger input through the event system and checks which objects hear about it and
 * in what order. Input calls wait until Step runs a frame, which routes them to watched boxes that
 * append lines such as "A:down" to one shared log. The pointer tests compare the whole log, so an
 * extra or misplaced event fails them too. The last test drives a ScrollRect the same way but
 * reads the content's position instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

using Log = std::vector<std::string>;

struct Pointers : ::testing::Test {
  Log log;  // outlives the engine
  Engine eng;
  GameObject* canvas = MakeCanvas("C");
  Image* a = Box(canvas->transform(), "A", 100, 100, 100, 100);
  Image* b = Box(canvas->transform(), "B", 300, 100, 100, 100);
  void SetUp() override {
    Watch(a->gameObject(), log, "A");
    Watch(b->gameObject(), log, "B");
  }
};

TEST_F(Pointers, TapDeliversDownUpClickThenExit) {
  Input::InjectPointerDown(0, {150, 150});
  // Press and release arrive in one frame and must still give the whole sequence. The slip of (2,
  // 1) does not cost the click, and the exit follows because the finger has lifted.
  Input::InjectPointerUp(0, {152, 151});
  Step(eng);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(Pointers, ReleaseAfterMovingAwayGoesToThePressedObjectWithoutClick) {
  Input::InjectPointerDown(0, {150, 150});
  Step(eng);
  Input::InjectPointerMove(0, {350, 150});
  Step(eng);
  Input::InjectPointerUp(0, {350, 150});
  Step(eng);
  // The up goes to A, which took the press, while the last exit goes to B, where the finger was
  // when it lifted.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
  EXPECT_EQ(EventSystem::Current().GetPointer(0), nullptr);
}

TEST_F(Pointers, HandlersAreFoundOnParentsOfTheHitGraphic) {
  // Child covers 110 to 130 inside A, so the press at 115 hits it and is passed up to A's
  // handlers.
  Image* child = Box(a->transform(), "Child", 10, 10, 20, 20);  // no handler of its own
  Input::InjectPointerDown(0, {115, 115});
  Input::InjectPointerUp(0, {115, 115});
  Step(eng);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  (void)child;
}

TEST_F(Pointers, EachFingerKeepsItsOwnPress) {
  Input::InjectPointerDown(0, {150, 150});
  Input::InjectPointerDown(1, {350, 150});
  Step(eng);
  EXPECT_EQ(Input::touchCount(), 2);
  Input::InjectPointerUp(1, {350, 150});
  Step(eng);
  Input::InjectPointerUp(0, {150, 150});
  Step(eng);
  EXPECT_EQ(log,
            (Log{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit", "A:up", "A:click", "A:exit"}));
}

TEST_F(Pointers, InactiveInputSwitchBlocksEveryPointerEvent) {
  auto* sw = GameObject::Create("EventSystem", nullptr, false);
  EventSystem::Current().SetInputSwitch(sw);
  sw->SetActive(false);
  Input::InjectPointerDown(0, {150, 150});
  Input::InjectPointerUp(0, {150, 150});
  Step(eng);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Input::touchCount(), 1) << "input state itself still sees the finger";
  sw->SetActive(true);
  // The blocked tap is not replayed when the switch comes back, so a new one is needed and the log
  // shows just one sequence.
  Input::InjectPointerDown(0, {150, 150});
  Input::InjectPointerUp(0, {150, 150});
  Step(eng);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  log.clear();
  DestroyImmediate(sw);  // a destroyed switch blocks too: its object is gone, not active
  Input::InjectPointerDown(0, {150, 150});
  Step(eng);
  EXPECT_TRUE(log.empty());
}

// A draggable container: a drag that starts on the button inside it releases the button at once.
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  // Must be set before the first drag event, since the handlers write through it without a check.
  Log* log = nullptr;
  Vector2 lastDelta;
  void OnBeginDrag(PointerEventData&) override { log->push_back("P:begin"); }
  void OnDrag(PointerEventData& e) override {
    log->push_back("P:drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { log->push_back("P:end"); }
};

TEST_F(Pointers, DragPastTheThresholdTakesOverFromThePress) {
  Image* panel = Box(canvas->transform(), "Panel", 0, 400, 720, 300);
  auto* rec = panel->gameObject()->AddComponent<DragRecorder>();
  rec->log = &log;
  Image* button = Box(panel->transform(), "Button", 100, 100, 100, 100);
  Watch(button->gameObject(), log, "Btn");
  Input::InjectPointerDown(0, {150, 550});
  Input::InjectPointerMove(0, {150, 555});  // below the 10 pixel threshold
  Step(eng);
  EXPECT_EQ(log, (Log{"Btn:enter", "Btn:down"}));
  // 570 is 20 pixels from the press, so the panel begins its drag and the button is released
  // without a click, although the finger is still over it.
  Input::InjectPointerMove(0, {150, 570});
  Input::InjectPointerUp(0, {150, 570});
  Step(eng);
  EXPECT_EQ(log, (Log{"Btn:enter", "Btn:down", "P:begin", "Btn:up(dragged)", "P:drag", "P:end", "Btn:exit"}));
  // delta counts from the previous move, 555 to 570, not from the press at 550.
  EXPECT_EQ(rec->lastDelta, Vector2(0, 15));
}

TEST(ScrollRectDrag, ContentFollowsTheFingerAndSpringsBack) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  Image* view = Box(canvas->transform(), "View", 100, 100, 300, 300);
  view->gameObject()->AddComponent<RectMask2D>();
  auto* contentGo = GameObject::Create("Content", view->transform());
  RectTransform* content = contentGo->rectTransform();
  // The content hangs from the view's top edge and is 900 tall in a 300 view, which leaves 600 to
  // scroll.
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_sizeDelta({0, 900});
  content->set_anchoredPosition({0, 0});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  Step(eng);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
  // The drag starts at the first move past the threshold (y 160); from there the content follows.
  Input::InjectPointerDown(0, {250, 150});
  Step(eng);
  for (int y = 160; y <= 350; y += 10) {
    Input::InjectPointerMove(0, {250, static_cast<float>(y)});
    Step(eng);
  }
  // 350 - 160 gives 190, and 190 of 600 puts the normalized position near 0.683, where 1 is the
  // top.
  EXPECT_NEAR(content->anchoredPosition().y, 190.f, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 190.f / 600.f, 1e-3f);
  Input::InjectPointerUp(0, {250, 350});
  Step(eng);
  float afterRelease = content->anchoredPosition().y;
  Step(eng, 30);
  EXPECT_GT(content->anchoredPosition().y, afterRelease) << "inertia keeps it moving";
  // Dragged past the top, it springs back to 0.
  scroll->StopMovement();
  // The velocity was cleared first so that inertia left from the release does not mix with the
  // spring-back.
  content->set_anchoredPosition({0, -100});
  Step(eng, 120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.5f);
  scroll->set_verticalNormalizedPosition(0);
  // The setter moves the content at once, with no frame in between; 0 is the bottom, 600 units
  // along.
  EXPECT_NEAR(content->anchoredPosition().y, 600.f, 0.01f);
}

}  // namespace
