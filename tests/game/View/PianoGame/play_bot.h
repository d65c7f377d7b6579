#pragma once
// A player for end-to-end runs: every frame it looks at the tiles in play and touches each one at
// the frame where it is closest to the judgement's ideal point (a quarter tile above the line),
// holds a hold until it has filled, and can stop touching at a moment of the music.
#include <cmath>
#include <utility>
#include <vector>

#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderClick.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace playtest {

class PlayBot {
 public:
  // Touches due this frame; call before the frame is stepped (presses are judged at its start).
  void BeforeFrame() {
    PianoGameView* view = PianoGameView::Instance;
    for (auto it = down_.begin(); it != down_.end();) {
      SliderClick* s = it->second.Get();
      if (!s || !s->press) {
        engine::Input::InjectPointerUp(it->first, at_(it->second));
        it = down_.erase(it);
      } else {
        ++it;
      }
    }
    if (!view || !playing) return;
    const float travel = view->min_speed / 60;
    const float target = view->decisionLinePosY + 0.25f * view->sliderHeight;
    for (engine::Transform* t : view->sliderGroup->children()) {
      auto* s = t->gameObject()->GetComponent<SliderClick>();
      if (!s || !t->gameObject()->activeSelf() || !s->isVisible || s->clicked || s->ifmiss) continue;
      if (view->if_miss && !(view->if_continue && s->is_miss_prefab)) continue;
      float pos = t->localPosition().y + view->sliderGroup->anchoredPosition().y;
      bool stopped = view->if_miss;  // the stopped tile after a revive: touch it now
      if (!stopped && (pos > view->height || std::fabs(pos - target) > std::fabs(pos - travel - target))) continue;
      int id = nextId_++;
      engine::Input::InjectPointerDown(id, at_(s));
      down_.push_back({id, s});
      ++touches;
    }
  }
  // Lifts every finger.
  void LetGo() {
    for (auto& [id, s] : down_) engine::Input::InjectPointerUp(id, at_(s));
    down_.clear();
  }

  bool playing = true;
  int touches = 0;

 private:
  static engine::Vector2 At(const engine::Ref<SliderClick>& s) {
    if (SliderClick* t = s.Get()) {
      engine::Vector3 p = t->transform()->position();
      return {p.x, p.y};
    }
    return {0, 0};
  }
  engine::Vector2 (*at_)(const engine::Ref<SliderClick>&) = &At;
  std::vector<std::pair<int, engine::Ref<SliderClick>>> down_;
  int nextId_ = 100;
};

}  // namespace playtest
