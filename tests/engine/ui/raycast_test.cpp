/*
 * Builds small canvas trees through the shared helpers and asks which object a screen point
 * reaches, with TopHit giving the topmost one or null. The Layers cases share one scene of four
 * overlapping boxes and change a single sorting, group or visibility setting between lookups. The
 * remaining cases build their own canvas to check masks, rotated or scaled rectangles and the
 * mapping from canvas units to pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace uitest;

namespace {

// Two root canvases and a nested layer overlapping at the screen's centre.
struct Layers : ::testing::Test {
  // Declared first because members are built in order: the engine must exist before the canvases
  // and boxes below are created.
  Engine eng;
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 3);
  Image* lowBack = Box(low->transform(), "LowBack", 0, 0, 720, 1280);
  Image* lowFront = Box(low->transform(), "LowFront", 300, 600, 100, 100);
  GameObject* nested = MakeCanvas("Nested", 5, low->transform());
  Image* nestedBox = Box(nested->transform(), "NestedBox", 340, 620, 100, 100);
  Image* highBox = Box(high->transform(), "HighBox", 320, 610, 100, 100);
};

TEST_F(Layers, SortingOrderThenHierarchyPicksTheTopTarget) {
  struct Case {
    Vector2 point;
    const char* want;
  };
  // (350, 650) lies in all four boxes; the nested layer (5) is above High (3) above Low (0).
  for (const Case& c : {Case{{350, 650}, "NestedBox"}, Case{{330, 615}, "HighBox"}, Case{{305, 605}, "LowFront"},
                        Case{{10, 10}, "LowBack"}}) {
    GameObject* hit = TopHit(c.point);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.want) << c.point.x << "," << c.point.y;
  }
  nested->GetComponent<Canvas>()->sortingOrder = 1;  // now below High
  EXPECT_EQ(TopHit({350, 650})->name(), "HighBox");
  nested->GetComponent<Canvas>()->overrideSorting = false;  // part of Low again, after LowFront
  // High still has order 3 and would cover all of Low, so it is switched off to leave only Low's
  // own hierarchy to decide.
  high->SetActive(false);
  EXPECT_EQ(TopHit({350, 650})->name(), "NestedBox");
  nested->transform()->SetAsFirstSibling();  // before LowBack in Low's hierarchy order
  EXPECT_EQ(TopHit({350, 650})->name(), "LowFront");
}

TEST_F(Layers, EqualSortingOrdersFollowHierarchyOrder) {
  high->GetComponent<Canvas>()->sortingOrder = 0;  // same as Low; High is the later root
  // Nested sorts at 5 and would win outright; without it only the tie between Low and High
  // remains.
  nested->SetActive(false);
  EXPECT_EQ(TopHit({350, 650})->name(), "HighBox");
}

TEST_F(Layers, CanvasGroupBlocksRaycastsButNotWhenOnlyNotInteractable) {
  auto* group = nested->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_EQ(TopHit({350, 650})->name(), "NestedBox");
  group->blocksRaycasts = false;
  EXPECT_EQ(TopHit({350, 650})->name(), "HighBox");
  // A group below that ignores its parents takes raycasts again.
  auto* inner = nestedBox->gameObject()->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_EQ(TopHit({350, 650})->name(), "NestedBox");
}

// Peels the stack from the top, each time in another way: the raycast flag, an inactive object, a
// disabled component.
TEST_F(Layers, RaycastTargetOffAndInactiveObjectsAreSkipped) {
  nestedBox->raycastTarget = false;
  EXPECT_EQ(TopHit({350, 650})->name(), "HighBox");
  highBox->gameObject()->SetActive(false);
  EXPECT_EQ(TopHit({350, 650})->name(), "LowFront");
  lowFront->set_enabled(false);
  EXPECT_EQ(TopHit({350, 650})->name(), "LowBack");
}

TEST(Raycast, MasksClipHitsOfTheirChildren) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  Box(canvas->transform(), "Back", 0, 0, 720, 1280);
  // Each view covers x 100 to 300 and its item x 250 to 450, so x 280 lies in both, 320 only in
  // the item and 150 only in the view. The first view is deactivated at the end of its round
  // because the second sits in the same place.
  for (bool rectMask : {true, false}) {
    Image* view = Box(canvas->transform(), rectMask ? "ViewA" : "ViewB", 100, 100, 200, 200);
    if (rectMask)
      view->gameObject()->AddComponent<RectMask2D>();
    else
      view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box(view->transform(), "Item", 150, 0, 200, 200);  // half inside the mask
    EXPECT_EQ(TopHit({280, 150})->name(), "Item");
    EXPECT_EQ(TopHit({320, 150})->name(), "Back") << "outside the mask the item takes no hit";
    EXPECT_EQ(TopHit({150, 150})->name(), rectMask ? "ViewA" : "ViewB") << "a hidden mask graphic still takes hits";
    view->gameObject()->SetActive(false);
  }
}

TEST(Raycast, RotatedAndScaledRectanglesHitWhereTheyAreDrawn) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* go = GameObject::Create("Bar", canvas->transform());
  go->rectTransform()->set_sizeDelta({400, 20});  // centred on the screen
  go->AddComponent<Image>();
  EXPECT_EQ(TopHit({360 + 190, 640}), go);
  // The bar covered x 160 to 560; turned, it covers y 440 to 840 and is only 20 wide.
  go->transform()->set_localEulerAngles({0, 0, 90});
  EXPECT_EQ(TopHit({360 + 190, 640}), nullptr);
  EXPECT_EQ(TopHit({360, 640 + 190}), go);
  // Scale acts along the bar's own x axis, before the rotation, so the half length drops from 200
  // to 100 and the bar now ends at y 740.
  go->transform()->set_localScale({0.5f, 1, 1});
  EXPECT_EQ(TopHit({360, 640 + 190}), nullptr);
  EXPECT_EQ(TopHit({360, 640 + 90}), go);
}

TEST(Raycast, CanvasScalerMapsTheReferenceResolutionToTheScreen) {
  Engine eng;
  auto* canvas = MakeCanvas("C");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {360, 640};  // half the default screen: two pixels per unit
  Image* box = Box(canvas->transform(), "Box", 10, 10, 50, 50);
  Step(eng);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 2.f);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->size().x, 360.f);
  // Units 10 to 60 become pixels 20 to 120, so 25 and 115 are just inside and 125 is just outside.
  EXPECT_EQ(TopHit({25, 25}), box->gameObject());
  EXPECT_EQ(TopHit({115, 115}), box->gameObject());
  EXPECT_EQ(TopHit({125, 125}), nullptr);
  Vector2 local;
  // Pixel 60 is unit 30, and the box's pivot is its corner at unit 10, which leaves 20.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box->rectTransform(), {60, 60}, &local));
  EXPECT_NEAR(local.x, 20.f, 1e-3f);
  EXPECT_NEAR(local.y, 20.f, 1e-3f);
}

}  // namespace
