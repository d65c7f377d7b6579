// The first-play guidance: the highlighted words and the two pages turned by one button.
#include "View/PianoGame/NewPlayerLeadingPanel.h"

#include <gtest/gtest.h>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace {

// Covers text without brackets, one pair, several pairs with one at the very start, and empty
// text. Words outside the brackets must come through unchanged.
TEST(NewPlayerLeadingPanelWords, BracketsBecomeTheHighlightColour) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Tap the tiles.", "Tap the tiles."},
      {"Tap the 【black tiles】.", "Tap the <color=#0FB7E7>black tiles</color>."},
      {"【Hold】 the 【long】 tiles", "<color=#0FB7E7>Hold</color> the <color=#0FB7E7>long</color> tiles"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NewPlayerLeadingPanel::Highlight(c.in), c.out) << c.in;
}

// `Tap` is the first page: the first click hides it and leaves the view open, the second closes
// the view. Both pages' texts are already highlighted on opening, before the second page is shown.
TEST(NewPlayerLeadingPanelPages, TheButtonTurnsThePageThenClosesAndDestroysThePanel) {
  viewtest::ViewScene scene;
  ViewManager::OpenView(ViewType::NewPlayerLeadingPanel);
  scene.Step();
  auto* panel = dynamic_cast<NewPlayerLeadingPanel*>(ViewManager::GetView(ViewType::NewPlayerLeadingPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Tap->activeSelf());
  EXPECT_NE(panel->t1->text().find("<color=#0FB7E7>"), std::string::npos);
  EXPECT_NE(panel->t2->text().find("</color>"), std::string::npos);
  panel->OnClickButton();
  EXPECT_FALSE(panel->Tap->activeSelf());
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::NewPlayerLeadingPanel));
  panel->OnClickButton();
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::NewPlayerLeadingPanel));
  // Closing and destroying are separate steps, so frames are run before the view is expected to be
  // gone. A panel merely hidden would reopen on its second page.
  scene.Step(30);
  EXPECT_EQ(ViewManager::GetView(ViewType::NewPlayerLeadingPanel), nullptr);
  // A later opening builds it anew, on its first page.
  ViewManager::OpenView(ViewType::NewPlayerLeadingPanel);
  auto* again = dynamic_cast<NewPlayerLeadingPanel*>(ViewManager::GetView(ViewType::NewPlayerLeadingPanel));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Tap->activeSelf());
}

}  // namespace
