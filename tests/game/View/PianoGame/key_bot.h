#pragma once
// A player on the keys A, S, D and F (lanes 0 to 3) for end-to-end runs: every frame it looks at the
// tiles in play and presses the key of a tile's lane at the frame where the tile is closest to the
// judgement's ideal point (a quarter tile above the line), keeps a hold's key down until the hold
// has filled and lets a tap's key go a frame later. It also watches the lanes: two tiles of one lane
// that overlap are counted, with the first such moment described.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SliderClick.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"

namespace playtest {

class KeyBot {
 public:
  static constexpr std::array<engine::KeyCode, 4> kKeys = {engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D,
                                                           engine::KeyCode::F};

  // Key presses and releases due this frame; call before the frame is stepped.
  void BeforeFrame() {
    PianoGameView* view = PianoGameView::Instance;
    // Releases first: a tap's key a frame after its press, a hold's once the hold has ended.
    for (size_t lane = 0; lane < 4; ++lane) {
      Key& k = keys_[lane];
      if (!k.down) continue;
      SliderClick* s = k.tile.Get();
      if (!k.hold || !s || !s->press) Release(lane);
    }
    if (!view || !playing || !view->sliderGroup) return;
    WatchLanes(*view);
    if (view->if_miss) return;
    const float travel = view->min_speed / 60;
    const float target = view->decisionLinePosY + 0.25f * view->sliderHeight;
    for (engine::Transform* t : view->sliderGroup->children()) {
      auto* s = t->gameObject()->GetComponent<SliderClick>();
      if (!s || !t->gameObject()->activeSelf() || !s->isVisible || s->clicked || s->ifmiss) continue;
      const float pos = t->localPosition().y + view->sliderGroup->anchoredPosition().y;
      if (pos > view->height || std::fabs(pos - target) > std::fabs(pos - travel - target)) continue;
      const int lane = LaneOf(*view, *s);
      if (lane < 0) continue;
      Key& k = keys_[static_cast<size_t>(lane)];
      if (k.down) Release(static_cast<size_t>(lane));  // a new press of a key still down
      engine::Input::InjectKeyDown(kKeys[static_cast<size_t>(lane)]);
      k = {true, s->IsHold(), engine::Ref<SliderClick>(s)};
      ++presses;
    }
  }
  // Lets every key go.
  void LetGo() {
    for (size_t lane = 0; lane < 4; ++lane)
      if (keys_[lane].down) Release(lane);
  }

  bool playing = true;
  int presses = 0;
  int overlaps = 0;
  std::string firstOverlap;

 private:
  struct Key {
    bool down = false;
    bool hold = false;
    engine::Ref<SliderClick> tile;
  };

  void Release(size_t lane) {
    engine::Input::InjectKeyUp(kKeys[lane]);
    keys_[lane] = Key{};
  }

  static int LaneOf(const PianoGameView& view, SliderClick& s) {
    if (s.index >= 0 && s.index < 4) return s.index;
    const float x = s.transform()->localPosition().x;
    for (size_t i = 0; i < view.raceLine.size(); ++i)
      if (std::fabs(view.raceLine[i].x - x) < 0.001f) return static_cast<int>(i);
    return -1;
  }

  // Two tiles of one lane whose rectangles overlap (beyond a unit of rounding).
  void WatchLanes(const PianoGameView& view) {
    struct Extent {
      float bottom, top;
      const SliderClick* tile;
    };
    std::array<std::vector<Extent>, 4> lanes;
    for (engine::Transform* t : view.sliderGroup->children()) {
      auto* s = t->gameObject()->GetComponent<SliderClick>();
      if (!s || !t->gameObject()->activeSelf() || !s->isVisible) continue;
      const int lane = LaneOf(view, *s);
      if (lane < 0) continue;
      const engine::RectTransform* rt = s->rectTransform();
      const float h = rt->rect().height, y = t->localPosition().y;
      const float bottom = y - rt->pivot().y * h;
      for (const Extent& e : lanes[static_cast<size_t>(lane)]) {
        if (bottom < e.top - 1 && e.bottom < bottom + h - 1) {
          if (overlaps++ == 0) {
            char buf[200];
            std::snprintf(buf, sizeof buf, "lane %d: a %s at chart time %.3f s overlaps a %s at %.3f s", lane,
                          s->IsHold() ? "hold" : "tap", s->startTime, e.tile->IsHold() ? "hold" : "tap",
                          e.tile->startTime);
            firstOverlap = buf;
          }
        }
      }
      lanes[static_cast<size_t>(lane)].push_back({bottom, bottom + h, s});
    }
  }

  std::array<Key, 4> keys_{};
};

}  // namespace playtest
