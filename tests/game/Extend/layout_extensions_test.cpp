/*
 * Checks helpers for positions, sizes, anchors and pivots, and a search for children by name. The
 * fixture supplies a parent and one rect below it; the layout tests write through a helper and
 * read the rect back, and the search test builds a small tree under the parent. Two classes differ
 * by one letter: RectTransformExtension sets single values and raw anchors, while
 * RectTransformExtensions works with presets.
 */
#include <gtest/gtest.h>

#include "Extend/EngineExtentionMethod.h"
#include "Extend/RectTransformExtension.h"
#include "Extend/RectTransformExtensions.h"
#include "Extend/TransformExtension.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
struct LayoutExtensions : ::testing::Test {
  engine::Engine eng;
  // Objects need the engine, and rect needs parent, so these three members must keep their order.
  GameObject* parent = GameObject::Create("parent");
  RectTransform* rect = GameObject::Create("rect", parent->transform())->rectTransform();
};
struct Tag : engine::Component {};
}  // namespace

TEST_F(LayoutExtensions, OneCoordinateChangesTheOtherStays) {
  rect->set_anchoredPosition({10, 20});
  RectTransformExtension::SetAnchoredPositionY(rect, 5);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 5));
  RectTransformExtension::AddAnchoredPositionY(rect, -55);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -50));
  RectTransformExtension::SetSizeDeltaX(rect, 300);
  RectTransformExtension::AddSizeDeltaY(rect, 5);
  // A new rect is 100 high, hence 100 + 5 = 105.
  EXPECT_EQ(rect->sizeDelta(), Vector2(300, 105));
  TransformExtension::SetAnchoredPosition3DZ(rect, 7);
  TransformExtension::AddAnchoredPosition3DZ(rect, 1);
  // The z of the 3D anchored position is the local z: set to 7, then raised by 1. The x and y set
  // earlier must not move.
  EXPECT_FLOAT_EQ(rect->localPosition().z, 8);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -50));
}

TEST_F(LayoutExtensions, AnchorPresetsReadBack) {
  struct Case {
    Vector2 min, max;
    AnchorPresets want;
  } cases[] = {
      {{0, 0}, {1, 1}, AnchorPresets::StretchAll},         {{0, 1}, {0, 1}, AnchorPresets::TopLeft},
      {{0, 1}, {1, 1}, AnchorPresets::HorStretchTop},      {{1, 0}, {1, 1}, AnchorPresets::VertStretchRight},
      {{0.2f, 0}, {0.7f, 1}, AnchorPresets::MiddleCenter},
  };
  for (auto& c : cases) {
    // The last case matches no preset, because its x anchors are 0.2 and 0.7; it reads back as
    // MiddleCenter, so that answer does not prove centred anchors.
    RectTransformExtension::SetAnchor(rect, c.min.x, c.min.y, c.max.x, c.max.y);
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), c.want);
  }
  for (int p = 0; p <= 16; ++p) {
    // BottomStretch leaves the anchors alone, so it cannot be read back; it has its own check
    // below the loop.
    if (p == static_cast<int>(AnchorPresets::BottomStretch)) continue;
    RectTransformExtensions::SetAnchor(rect, static_cast<AnchorPresets>(p), 3, 4);
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), static_cast<AnchorPresets>(p));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(3, 4));
  }
  RectTransformExtensions::SetAnchor(rect, AnchorPresets::TopRight);
  RectTransformExtensions::SetAnchor(rect, AnchorPresets::BottomStretch, 9, 9);  // position only
  // The anchors of the previous call remain, which is why TopRight is read back.
  EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), AnchorPresets::TopRight);
  RectTransformExtensions::SetPivot(rect, PivotPresets::BottomCenter);
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(RectTransformExtensions::GetPivotPresets(rect), PivotPresets::BottomCenter);
}

TEST_F(LayoutExtensions, FindChildSearchesSelfThenActiveDescendantsDepthFirst) {
  auto* a = GameObject::Create("a", parent->transform());
  auto* deep = GameObject::Create("x", a->transform());
  auto* hidden = GameObject::Create("h", parent->transform());
  hidden->SetActive(false);
  // A direct child of parent, but added after a. The search goes down through a first, so it
  // returns the deeper x.
  GameObject::Create("x", parent->transform());
  EXPECT_EQ(EngineExtentionMethod::FindChildTransform(parent->transform(), "parent"), parent->transform());
  EXPECT_EQ(EngineExtentionMethod::FindChildTransform(parent->transform(), "x"), deep->transform());
  // The inactive object is passed over although its name matches.
  EXPECT_EQ(EngineExtentionMethod::FindChildTransform(parent->transform(), "h"), nullptr);
  auto* tag = EngineExtentionMethod::GetOrAddComponentInChildren<Tag>(parent, "a");
  ASSERT_NE(tag, nullptr);
  // The second call returns the component that the first one added instead of adding another.
  EXPECT_EQ(EngineExtentionMethod::GetOrAddComponentInChildren<Tag>(parent, "a"), tag);
  // With no object of that name there is nowhere to add the component, so the result is null.
  EXPECT_EQ(EngineExtentionMethod::GetOrAddComponentInChildren<Tag>(parent, "none"), nullptr);
}
