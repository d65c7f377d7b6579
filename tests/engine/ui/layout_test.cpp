/*
 * Checks where layout groups put their children and how large they make them. Each test builds a
 * small tree under a canvas, sets the group's fields, lets a frame or a forced rebuild run the
 * layout, and compares positions and sizes with worked-out numbers. Child creates the sized rects,
 * and TopLeftOf turns their transforms into offsets from the parent's top-left corner, the space
 * in which the expected values are written.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

// Bottom-left corner of a child in its parent's top-left based layout space: (x from the left edge,
// y down from the top edge).
Vector2 TopLeftOf(RectTransform* rt) {
  auto* parent = static_cast<RectTransform*>(rt->parent());
  Rect pr = parent->rect();
  Rect r = rt->rect();
  Vector3 lp = rt->localPosition();
  // localPosition is where the child's pivot sits, so adding xMin or yMax of its own rect gives an
  // edge. Local y grows upward; subtracting from the parent's yMax turns it into a distance down.
  return {lp.x + r.xMin() - pr.xMin(), pr.yMax() - (lp.y + r.yMax())};
}

RectTransform* Child(Transform* parent, const char* name, Vector2 size) {
  auto* go = GameObject::Create(name, parent);
  go->rectTransform()->set_sizeDelta(size);
  return go->rectTransform();
}

TEST(Layout, VerticalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* panel = GameObject::Create("Panel", canvas->transform());
  panel->rectTransform()->set_sizeDelta({300, 500});
  auto* v = panel->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  // With control and expansion off, the children keep their own sizeDelta and the unused height
  // stays below them.
  v->childControlWidth = v->childControlHeight = false;
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  v->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = Child(panel->transform(), "a", {100, 50});
  RectTransform* b = Child(panel->transform(), "b", {200, 60});
  RectTransform* hidden = Child(panel->transform(), "hidden", {10, 10});
  // An inactive child and one with ignoreLayout take neither a slot nor spacing; otherwise the
  // preferred height below would exceed 185.
  hidden->gameObject()->SetActive(false);
  RectTransform* ignored = Child(panel->transform(), "ignored", {10, 10});
  ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  Step(eng);
  // Inner width 270 from x 10; a (100) centred -> 10 + 85; b (200) -> 10 + 35.
  EXPECT_EQ(TopLeftOf(a), Vector2(95, 30));
  EXPECT_EQ(TopLeftOf(b), Vector2(45, 85));
  EXPECT_FLOAT_EQ(v->preferredHeight(), 30 + 50 + 5 + 60 + 40);
  EXPECT_FLOAT_EQ(v->preferredWidth(), 10 + 200 + 20);
}

TEST(Layout, HorizontalGroupExpandsControlledChildrenIntoTheSpace) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* bar = GameObject::Create("Bar", canvas->transform());
  bar->rectTransform()->set_sizeDelta({400, 100});
  auto* h = bar->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  RectTransform* a = Child(bar->transform(), "a", {0, 0});
  RectTransform* b = Child(bar->transform(), "b", {0, 0});
  auto* le = b->gameObject()->AddComponent<LayoutElement>();
  le->preferredWidth_ = 100;
  // The group's default force-expand still gives b a share: 390 - 100 leaves 290, so a gets 145
  // and b gets 245.
  le->flexibleWidth_ = 0;
  Step(eng);
  // b keeps its preferred 100 plus its forced flexible share; a and b share the 290 left by spacing.
  EXPECT_FLOAT_EQ(a->size().x + b->size().x, 390.f);
  EXPECT_FLOAT_EQ(b->size().x - a->size().x, 100.f);
  EXPECT_FLOAT_EQ(a->size().y, 100.f);
  EXPECT_FLOAT_EQ(TopLeftOf(b).x, a->size().x + 10);
}

TEST(Layout, GridPlacesCellsRowByRowFromTheStartCorner) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* grid = GameObject::Create("Grid", canvas->transform());
  grid->rectTransform()->set_sizeDelta({400, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {5, 0, 7, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child(grid->transform(), "cell", {1, 1}));
  Step(eng);
  EXPECT_EQ(cells[0]->size(), Vector2(100, 80));
  EXPECT_EQ(TopLeftOf(cells[0]), Vector2(5, 7));
  EXPECT_EQ(TopLeftOf(cells[2]), Vector2(5 + 220, 7));
  // A column advances by 100 + 10 and a row by 80 + 20. Index 4 with three columns is row 1,
  // column 1, hence (115, 107).
  EXPECT_EQ(TopLeftOf(cells[4]), Vector2(5 + 110, 7 + 100));
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
  // The columns are mirrored within the three-cell block, not against the 400-wide parent, so cell
  // 0 takes the x that cell 2 had.
  EXPECT_EQ(TopLeftOf(cells[0]), Vector2(5 + 220, 7));
}

TEST(Layout, ContentSizeFitterGrowsContentWithAVerticalGroupOfTexts) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* content = GameObject::Create("Content", canvas->transform());
  content->rectTransform()->set_sizeDelta({300, 10});
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  auto* fit = content->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Text*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* t = GameObject::Create("Row", content->transform())->AddComponent<Text>();
    t->set_fontSize(20);
    t->set_text("row");
    rows.push_back(t);
  }
  // ForceRebuild works at once, without waiting for the frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(content->rectTransform());
  float line = rows[0]->preferredHeight();
  // Stops here if the text has no real height, since 0 == 3 * 0 would let the next check pass
  // without proving anything.
  ASSERT_GT(line, 15.f);
  EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 3 * line);
  // A long row wraps at the content's width and takes more height.
  rows[1]->set_text("a row long enough to need more than one line at three hundred units");
  // No rebuild is forced here: the new text has to mark the layout for the next frame by itself.
  Step(eng);
  EXPECT_GT(rows[1]->preferredHeight(), line * 1.5f);
  EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 2 * line + rows[1]->preferredHeight());
}

}  // namespace
