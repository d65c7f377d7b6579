#pragma once
// Set-up both leaderboard views share.
#include <functional>

#include "View/Ranking/RankViewTabs.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace RankViewCommon {

// Finds the tab parts under `root` and binds the tab, achievement and settlement buttons.
void BindTabs(engine::Component* view, RankViewTabs& tabs, std::function<void()> week, std::function<void()> total,
              std::function<void()> achieve, std::function<void()> settlement);
// Three frames on, on a screen taller than 16:9: "info_bg" and the four buttons 55 lower, the top
// of "List" 55 lower.
void FitTallScreen(engine::Component* view);
// The achievement tip: the alert view with the word "ChartAchieveTips".
void ShowAchieveTip();

}  // namespace RankViewCommon
