/*
 * Finds the controls the leaderboard views share by their child paths and attaches the callbacks
 * the view passes in. BindTabs fills the caller's RankViewTabs, so it has to run before Select can
 * move the buttons. FitTallScreen does its work some frames later, on a view it checks again
 * through a reference. ShowBoard sets the period and the player's identity in RankingManager and
 * loads no board itself.
 */
#include "View/Ranking/RankViewCommon.h"

#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Event/IArg.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankingManager.h"
#include "engine/core/game_object.h"
#include "engine/render/display.h"
#include "engine/ui/text.h"

namespace RankViewCommon {

void BindTabs(engine::Component* view, RankViewTabs& tabs, std::function<void()> week, std::function<void()> total,
              std::function<void()> achieve, std::function<void()> settlement) {
  using RankRowParts::Part;
  engine::Transform* root = view->transform();
  tabs.weekTMP = Part<engine::Text>(root, "List/week");
  tabs.totalTMP = Part<engine::Text>(root, "List/total");
  // A path that is not found leaves the pointer as it was, null in a fresh RankViewTabs, and the
  // later steps test for that.
  if (engine::Transform* t = root->Find("List/week")) tabs.weekBtn = t->gameObject()->GetOrAddComponent<UIButton>();
  if (engine::Transform* t = root->Find("List/total")) tabs.totalBtn = t->gameObject()->GetOrAddComponent<UIButton>();
  if (engine::Transform* t = root->Find("List/change_bottom")) tabs.change_bottom = t->gameObject()->rectTransform();
  // Index 0 is the achievement button and index 1 the settlement button in both pairs; the two
  // loops below bind by that index.
  tabs.weekPair = {Part<UIButton>(root, "achieveBtn"), Part<UIButton>(root, "settlementBtn")};
  tabs.totalPair = {Part<UIButton>(root, "achieveBtn_1"), Part<UIButton>(root, "settlementBtn_1")};
  if (tabs.weekBtn) tabs.weekBtn->AddClick(week);
  if (tabs.totalBtn) tabs.totalBtn->AddClick(total);
  for (UIButton* b : {tabs.weekPair[0], tabs.totalPair[0]})
    if (b) b->AddClick(achieve);
  for (UIButton* b : {tabs.weekPair[1], tabs.totalPair[1]})
    if (b) b->AddClick(settlement);
}

void FitTallScreen(engine::Component* view) {
  engine::Ref<engine::Component> self(view);
  CoroutineManager::DelayFrameInvoke(
      [self] {
        engine::Component* v = self.Get();
        if (!v || engine::Screen::width() <= 0) return;
        // 1.778 is 16:9 rounded up, so 1080 by 1920 (1.7777) stops here while 1080 by 2400 (2.22)
        // goes on.
        if (float(engine::Screen::height()) / float(engine::Screen::width()) <= 1.778f) return;
        engine::Transform* root = v->transform();
        for (const char* name : {"info_bg", "achieveBtn", "achieveBtn_1", "settlementBtn", "settlementBtn_1"})
          if (engine::Transform* t = root->Find(name)) {
            engine::RectTransform* rt = t->gameObject()->rectTransform();
            // The shift is taken from the current position, so running this twice on one view
            // would lower it by 110.
            rt->set_anchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y - 55});
          }
        if (engine::Transform* list = root->Find("List")) {
          engine::RectTransform* rt = list->gameObject()->rectTransform();
          rt->set_offsetMax({rt->offsetMax().x, rt->offsetMax().y - 55});
        }
      },
      3);
}

void HideView(const char* path) { ViewManager::HideView(path, false, false); }

void ShowBoard(bool week) {
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  m->RankType = static_cast<int>(week ? PianoRankType::Week : PianoRankType::Total);
  m->RefreshSelfInfo();
}

void ShowAchieveTip() {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("ChartAchieveTips")));
}

}  // namespace RankViewCommon
