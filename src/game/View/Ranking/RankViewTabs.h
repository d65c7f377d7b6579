#pragma once
// The week and total tabs both leaderboard views share: two button pairs (the week pair without
// suffix, the total pair with "_1") that slide between an inner and an outer x, their two labels and
// the tab marker under them.
#include <array>

#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIButton;

struct RankViewTabs {
  engine::Text* weekTMP = nullptr;
  engine::Text* totalTMP = nullptr;
  UIButton* weekBtn = nullptr;
  UIButton* totalBtn = nullptr;
  engine::RectTransform* change_bottom = nullptr;
  std::array<UIButton*, 2> weekPair{};   // achieveBtn, settlementBtn
  std::array<UIButton*, 2> totalPair{};  // achieveBtn_1, settlementBtn_1
  float innerX = -67;
  float outerX = 0;
  engine::Sequence sequence;

  // Shows the pair of `week` (true) or total: the other pair jumps out and turns clear, this one
  // fades in and slides in with the marker over 0.3 s; the chosen tab's button stops taking taps.
  void Select(bool week, bool whiteLabel);
};
