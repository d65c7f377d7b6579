#pragma once
// Set-up both leaderboard views share.
#include <functional>

#include "Tool/UIButton.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankViewTabs.h"
#include "engine/core/object.h"

namespace engine {
class Component;
class Text;
class Transform;
}  // namespace engine
class UIList;

namespace RankViewCommon {

// Finds the tab parts under `root` and binds the tab, achievement and settlement buttons.
void BindTabs(engine::Component* view, RankViewTabs& tabs, std::function<void()> week, std::function<void()> total,
              std::function<void()> achieve, std::function<void()> settlement);
// Hides the view at `path` (not destroyed).
void HideView(const char* path);
// The board a tab shows: the manager's period set and the player's record taken anew.
void ShowBoard(bool week);
// Three frames on, on a screen taller than 16:9: "info_bg" and the four buttons 55 lower, the top
// of "List" 55 lower.
void FitTallScreen(engine::Component* view);
// The achievement tip: the alert view with the word "ChartAchieveTips".
void ShowAchieveTip();

// The frame both board views share, found under the view: the list, the week's dates, the tabs
// bound to the view's OnClickWeek/OnClickTotal/OnClickAchieve/OnClickSettlement, the close button
// hiding the view at `path`, and the fit to tall screens.
template <class View>
void InitFrame(View* view, const char* path) {
  using RankRowParts::Part;
  engine::Transform* root = view->transform();
  view->uiList = Part<UIList>(root, "List/layout/content");
  view->week_date = Part<engine::Text>(root, "List/week/week_date");
  view->btn_close = Part<UIButton>(root, "btn_close");
  engine::Ref<View> self(view);
  BindTabs(
      view, view->tabs,
      [self] {
        if (self) self->OnClickWeek();
      },
      [self] {
        if (self) self->OnClickTotal();
      },
      [self] {
        if (self) self->OnClickAchieve();
      },
      [self] {
        if (self) self->OnClickSettlement();
      });
  if (view->btn_close) view->btn_close->AddClick([path] { HideView(path); });
  FitTallScreen(view);
}

}  // namespace RankViewCommon
