/*
 * Switches the look of the two tabs by moving and fading the button pairs and the marker. The pair
 * that goes is set at once; the pair that comes is animated in one sequence, kept in the struct so
 * that the next call can stop it.
 */
#include "View/Ranking/RankViewTabs.h"

#include "Tool/UIButton.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
std::array<engine::Image*, 2> Images(const std::array<UIButton*, 2>& pair) {
  return {pair[0] ? pair[0]->gameObject()->GetComponent<engine::Image>() : nullptr,
          pair[1] ? pair[1]->gameObject()->GetComponent<engine::Image>() : nullptr};
}
}  // namespace

void RankViewTabs::Select(bool week, bool whiteLabel) {
  // Stopped first, so two quick taps do not leave two sequences moving the same buttons.
  if (sequence.IsActive()) sequence.Kill(false);
  sequence = engine::NewSequence();
  const auto& mine = week ? weekPair : totalPair;
  const auto& other = week ? totalPair : weekPair;
  for (UIButton* b : other) {
    if (!b) continue;
    engine::RectTransform* rt = b->gameObject()->rectTransform();
    rt->set_anchoredPosition({outerX, rt->anchoredPosition().y});
  }
  for (engine::Image* img : Images(other))
    if (img) img->set_color({1, 1, 1, 0});
  for (engine::Image* img : Images(mine))
    if (img) sequence.Insert(0, engine::TweenFade(img, 1, 0.3f));
  for (UIButton* b : mine)
    if (b) sequence.Insert(0, engine::TweenAnchorPosX(b->gameObject()->rectTransform(), innerX, 0.3f));
  // The marker's x is minus its own width for week and 0 for total: 300 wide, it goes to -300.
  if (change_bottom)
    sequence.Insert(0, engine::TweenAnchorPosX(change_bottom, week ? -change_bottom->rect().width : 0.f, 0.3f));
  if (weekBtn) weekBtn->interactable = !week;
  if (totalBtn) totalBtn->interactable = week;
  if (whiteLabel) {
    if (engine::Text* t = week ? weekTMP : totalTMP) t->set_color(engine::Color::white());
  }
}
