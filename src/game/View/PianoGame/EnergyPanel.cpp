/*
 * Runs the hard mode's energy bar, which drains while the song plays and ends the run when empty.
 * InitEnergy fills the bar and StartGame starts a tween towards zero; each step redraws the bar
 * and lets CheckUseItem fire the armed booster. Miss and AddEnergy stop the drain, change the
 * energy and start it again, since the tween's length depends on the energy left. The counter
 * drain_ marks the current drain, so callbacks of an older one do nothing.
 */
#include "View/PianoGame/EnergyPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Event/EventManager.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace {
constexpr float kBarHeight = 50.f;  // the bar image's height at a full bar

bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }
}  // namespace

void EnergyPanel::Awake() {
  if (!itemGroup)
    if (engine::Transform* g = transform()->Find("ItemGroup"); g && g->IsRect())
      itemGroup = static_cast<engine::RectTransform*>(g);
  // Keeps the listeners from being added twice; without an item group nothing is marked, so a
  // later call can still add them.
  if (listening_ || !itemGroup) return;
  listening_ = true;
  engine::RectTransform* group = itemGroup.Get();
  for (int i = 0; i < group->childCount(); ++i) {
    engine::GameObject* child = group->GetChild(i)->gameObject();
    // Children stand in id order: the first is booster 101, the third 103.
    int id = 101 + i;
    engine::Ref<engine::GameObject> ref(child);
    EventManager::AddListener(
        "UseBooster" + std::to_string(id),
        [ref, id](ArgPtr) {
          engine::GameObject* c = ref.Get();
          if (!c) return;
          // Asks the manager for the remaining uses, so the event needs no argument and can also
          // serve as a plain refresh.
          int left = PianoGameBoosterManager::Instance().GetNowAmount(id);
          c->SetActive(left > 0);
          if (auto* t = c->GetComponentInChildren<engine::Text>(true)) t->set_text("x" + std::to_string(left));
        },
        child);
  }
}

// Only the drawn height is held at zero or above; energy_ keeps the raw value. Energy 0.5 gives a
// height of 25, and -0.1 gives 0.
void EnergyPanel::SetEnergy(float value) {
  energy_ = value;
  if (engine::RectTransform* b = bar.Get()) b->set_sizeDelta({b->sizeDelta().x, std::max(0.f, value) * kBarHeight});
}

// The rate at which a full bar would fall to min_value exactly at the end of the clip: with
// min_value 0.2 and 160 seconds it is 0.8 / 160 = 0.005. No clip gives 0, which StartGame takes as
// no drain.
float EnergyPanel::DrainPerSecond() const {
  PianoGameView* view = PianoGameView::Instance;
  float length = view && view->level_use_clip ? view->level_use_clip->length() : 0.f;
  return length > 0 ? (1 - min_value) / length : 0.f;
}

void EnergyPanel::InitEnergy() {
  loseEnergy.Kill();
  // Outdates the callbacks of the killed tween as well, in case one is still due in this frame.
  ++drain_;
  SetEnergy(1);
  min_value = 0.2f;
}

void EnergyPanel::StartGame() {
  // While stopByItem3 is set, Miss and AddEnergy still change the bar but the drain does not
  // restart.
  if (!IsHard() || stopByItem3) return;
  PianoGameView* view = PianoGameView::Instance;
  if (!view || !view->startCountLevelTime) return;
  loseEnergy.Kill();
  float rate = DrainPerSecond();
  if (rate <= 0 || energy_ <= 0) return;  // nothing to drain (an empty bar has been handled)
  engine::Ref<EnergyPanel> self(this);
  const int drain = ++drain_;
  // Runs to zero at a constant rate: energy 1 at 0.005 per second takes 200 seconds, longer than
  // the 160-second clip, so an undisturbed full bar outlasts the song.
  loseEnergy = engine::TweenTo<float>([self] { return self ? self->energy_ : 0.f; },
                                      [self, drain](float v) {
                                        EnergyPanel* p = self.Get();
                                        // A drain replaced (or stopped) during this frame's step writes nothing more.
                                        if (!p || p->drain_ != drain) return;
                                        p->SetEnergy(v);
                                        p->CheckUseItem();
                                      },
                                      0.f, energy_ / rate)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(this)
                   .OnComplete([self, drain] {
                     if (EnergyPanel* p = self.Get(); p && p->drain_ == drain) p->Lost();
                   });
}

// An empty bar counts as a miss and goes straight to the revive countdown, unless a miss is
// already being handled.
void EnergyPanel::Lost() {
  PianoGameView* view = PianoGameView::Instance;
  if (!view || view->if_miss) return;
  view->Miss(9999, "");
  view->has_shown_revive = true;
  view->ReviveCountDown(nullptr);
}

void EnergyPanel::Stop() {
  if (!IsHard()) return;
  loseEnergy.Kill();
  ++drain_;
}

void EnergyPanel::Miss() {
  if (!IsHard()) return;
  // The drain must stop first, or its next step would overwrite the reduced energy with its own
  // value.
  Stop();
  PianoGameView* view = PianoGameView::Instance;
  float length = view && view->level_use_clip ? view->level_use_clip->length() : 0.f;
  // Costs three seconds of normal drain: 3 * 0.8 / 160 = 0.015 for a 160-second clip.
  if (length > 0) SetEnergy(energy_ - 3 * (1 - min_value) / length);
  StartGame();
}

void EnergyPanel::AddEnergy(float v) {
  if (!IsHard()) return;
  Stop();
  // Capped at a full bar: 0.9 plus 0.3 gives 1.
  SetEnergy(std::min(energy_ + v, 1.f));
  StartGame();
}

// Arms the first waiting condition booster, taking it off the list, and refreshes the item icons.
// With none waiting, a trigger of 0 switches CheckUseItem off.
void EnergyPanel::SetBoosters() {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  if (conditionBoosters.empty()) {
    BoosterId = -1;
    triggerValue = 0;
  } else {
    BoosterId = conditionBoosters.front();
    triggerValue = boosters.ConditionBoosters[BoosterId];
    conditionBoosters.erase(conditionBoosters.begin());
  }
  engine::RectTransform* group = itemGroup.Get();
  int children = group ? group->childCount() : 0;
  for (int i = 0; i < children; ++i) {
    group->GetChild(i)->gameObject()->SetActive(boosters.CanUseItem(101 + i));
    // Reuses the listeners from Awake to update the count texts.
    EventManager::Dispatch("UseBooster" + std::to_string(101 + i));
  }
}

void EnergyPanel::CheckUseItem() {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  // Fires once the energy has fallen to the trigger or below: a trigger of 0.3 does nothing at
  // 0.31 and fires at 0.3.
  if (triggerValue <= 0 || !boosters.IsConditionBooster(BoosterId) || energy_ > triggerValue) return;
  bool used = boosters.UseItem(BoosterId);
  // A booster with no use left would never fire again and would hold back the ones after it.
  if (!used && boosters.GetNowAmount(BoosterId) > 0) return;  // waiting, e.g. for a running halt
  if (conditionBoosters.empty()) {
    BoosterId = 0;
    triggerValue = 0;
    return;
  }
  // Arms the next booster in list order; it is tested at the next drain step, so one step uses at
  // most one.
  BoosterId = conditionBoosters.front();
  conditionBoosters.erase(conditionBoosters.begin());
  auto it = boosters.ConditionBoosters.find(BoosterId);
  // An id without an entry gets 0, which the check above treats as not armed.
  triggerValue = it == boosters.ConditionBoosters.end() ? 0.f : it->second;
}
