/*
 * Tests a scrolling list that reuses a fixed pool of item objects for a much larger range of
 * indexes. Make builds canvas, viewport and content and stores the new list in the fixture,
 * BindItems fills it from the registered cell template, and moving the content followed by a frame
 * makes it rebind. Cell reports its bindings through a static pointer, while Showing and Objects
 * read the list itself. The expected numbers rest on default cells of 100 × 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "UIList/UIList.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"

namespace {

using engine::GameObject;

struct Cell : UIComponent {
  // The list creates its cells from a template, so a test cannot hand them a vector; this static
  // pointer is the way in, and it is cleared after the test because the vector dies with the
  // fixture.
  static std::vector<int>* bound;
  int index = -1;
  int inits = 0;
  void OnInit() override { ++inits; }
  void SetData(int i) override {
    index = i;
    if (bound) bound->push_back(i);
  }
};
std::vector<int>* Cell::bound = nullptr;

struct UIListGrid : ::testing::Test {
  engine::Engine eng;
  UIList* list = nullptr;
  std::vector<int> bound;
  static void SetUpTestSuite() {
    engine::Templates::Register("Test/UIList/Cell", [](engine::Transform* p) {
      auto* go = GameObject::Create("Cell", p);
      go->AddComponent<Cell>();
      return go;
    });
  }
  void SetUp() override { Cell::bound = &bound; }
  void TearDown() override { Cell::bound = nullptr; }
  // A viewport of w × h with the content anchored at its top left.
  UIList* Make(float w, float h, UIList::Axis axis = UIList::Axis::Vertical) {
    // A second call in one test points `list` at the newest list, so Showing and Objects stop
    // describing the first one.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* viewport = GameObject::Create("Viewport", canvas->transform());
    viewport->rectTransform()->set_sizeDelta({w, h});
    auto* content = GameObject::Create("Content", viewport->transform());
    auto* rt = content->rectTransform();
    rt->set_anchorMin({0, 1});
    rt->set_anchorMax({0, 1});
    rt->set_pivot({0, 1});
    list = content->AddComponent<UIList>();
    list->ViewPort = viewport->rectTransform();
    list->StartAxis = axis;
    return list;
  }
  std::set<int> Showing() {
    std::set<int> s;
    for (UIListElement* e : list->GetRendererElements()) s.insert(e->Index);
    return s;
  }
  int Objects() { return list->transform()->childCount(); }
};

TEST_F(UIListGrid, KeepsAFixedNumberOfItemObjects) {
  Make(300, 450);
  list->ConstraintCount = 3;
  list->BindItems("Test/UIList/Cell", 1000);
  EXPECT_EQ(list->elementsNum(), 27);  // 3 × (ceil(450 / 100) + 4)
  EXPECT_EQ(Objects(), 27);
  // Scrolled to the top the window starts at -2 × 3: the negative indexes stay empty.
  std::set<int> want;
  // The 27 slots cover -6 to 20, and the six negative ones show nothing.
  for (int i = 0; i <= 20; ++i) want.insert(i);
  EXPECT_EQ(Showing(), want);
  // Scrolling binds the indexes that came in, with the same objects.
  list->RectTransform()->set_anchoredPosition({0, 1000});  // line 10 at the top
  eng.Step(1 / 60.0);
  want.clear();
  for (int i = 24; i <= 50; ++i) want.insert(i);
  EXPECT_EQ(Showing(), want);
  EXPECT_EQ(Objects(), 27);
  for (int i = 0; i < 27; ++i) {
    auto* cell = list->transform()->GetChild(i)->gameObject()->GetComponent<Cell>();
    EXPECT_EQ(cell->inits, 1);
  }
  // An item sits at its cell: index 25 is line 8, column 1.
  for (UIListElement* e : list->GetRendererElements())
    if (e->Index == 25) {
      // x is 1 × 100 + 50 and y is -(8 × 100 + 50): the position is the cell's centre.
      EXPECT_EQ(e->Com->gameObject()->rectTransform()->anchoredPosition(), (engine::Vector2{150, -850}));
    }
}

TEST_F(UIListGrid, EmptyListsAndRebinding) {
  Make(300, 450);
  list->BindItems("Test/UIList/Cell", 0);
  // With no items the vertical content still fills the viewport height; the empty horizontal list
  // below shrinks to zero on both axes.
  EXPECT_EQ(list->contentSize(), (engine::Vector2{100, 450}));
  EXPECT_TRUE(Showing().empty());
  list->RectTransform()->set_anchoredPosition({0, 300});
  eng.Step(1 / 60.0);
  EXPECT_TRUE(Showing().empty());  // it no longer follows the scroll
  list->BindItems("Test/UIList/Cell", 3);
  EXPECT_EQ(list->RectTransform()->anchoredPosition().y, 0);  // back at the start
  EXPECT_EQ(Showing(), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Objects(), list->elementsNum());  // slots beyond the count stay hidden
  int active = 0;
  for (int i = 0; i < Objects(); ++i) active += list->transform()->GetChild(i)->gameObject()->activeSelf();
  EXPECT_EQ(active, 3);

  auto* h = Make(400, 100, UIList::Axis::Horizontal);
  h->BindItems("Test/UIList/Cell", 0);
  EXPECT_EQ(h->contentSize(), (engine::Vector2{0, 0}));
}

TEST_F(UIListGrid, JumpsAndRefreshes) {
  Make(300, 450);
  list->ConstraintCount = 2;
  list->Padding.Top = 10;
  list->Spacing = {0, 20};
  list->BindItems("Test/UIList/Cell", 40);
  list->JumpToIndex(5);
  EXPECT_FLOAT_EQ(list->RectTransform()->anchoredPosition().y, 250);  // 10 + 2 × 120
  engine::Log::Clear();
  list->JumpToIndex(40);
  EXPECT_TRUE(engine::Log::Contains("超出索引范围:下标40  item数量40"));
  EXPECT_FLOAT_EQ(list->RectTransform()->anchoredPosition().y, 250);
  eng.Step(1 / 60.0);
  bound.clear();
  list->RefreshAllItem();
  std::vector<int> showing;
  for (int i : Showing()) showing.push_back(i);
  std::sort(bound.begin(), bound.end());
  // Equal sorted lists mean one binding per visible index: a second binding of the same index
  // would make `bound` longer than the set.
  EXPECT_EQ(bound, showing);
}

TEST_F(UIListGrid, ReversedAndHorizontalOrders) {
  Make(300, 400);
  list->VerticalSortSequence = UIList::VerticalSort::BottomToTop;
  list->BindItems("Test/UIList/Cell", 10);  // content 1000 high, shown from its bottom end
  EXPECT_FLOAT_EQ(list->RectTransform()->anchoredPosition().y, 600);
  EXPECT_EQ(list->GetItemPosition(0), (engine::Vector2{50, -950}));
  EXPECT_TRUE(Showing().count(0));

  auto* h = Make(400, 100, UIList::Axis::Horizontal);
  h->HorizontalSortSequence = UIList::HorizontalSort::RightToLeft;
  h->BindItems("Test/UIList/Cell", 10);
  // The content is 1000 wide in a viewport of 400, so its right end shows at -(1000 - 400).
  EXPECT_FLOAT_EQ(h->RectTransform()->anchoredPosition().x, -600);
  EXPECT_EQ(h->GetItemPosition(0), (engine::Vector2{950, -50}));
}

}  // namespace
