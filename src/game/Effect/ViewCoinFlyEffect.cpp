/*
 * Flies pooled coin images to a target and reports their landings. Coins wait under an invisible
 * group; GetCoin moves one to the visible group, tweens carry it, and Landed returns it to the
 * pool before running the callbacks. The one-call flights do all of this themselves. The two-step
 * collect splits it: ShowStepOne leaves its coins out of the pool and returns records of them,
 * which must go to ShowStepTwo for the coins to fly and be recycled. Awake has to run first, since
 * it creates the groups and the first coins.
 */
#include "Effect/ViewCoinFlyEffect.h"

#include <algorithm>
#include <cmath>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Main/AudioManager.h"
#include "Tool/BezierUtils.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

using engine::Vector3;

namespace {

std::mt19937 FreshRandom() { return std::mt19937(std::random_device{}()); }

// An integer from a up to b - 1 (a when the range is empty).
int Between(std::mt19937& rng, int a, int b) {
  // The distribution includes both of its ends and requires them in order, hence the early return
  // and b - 1. Between(rng, -1, 1) therefore yields -1 or 0.
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(rng);
}

// Reuses a child of that name with its placement intact, or creates one at the origin. The group
// settings are applied in both cases, and raycasts are turned off so flying coins don't block
// input.
engine::CanvasGroup* Group(engine::GameObject* owner, const char* name, float alpha) {
  engine::Transform* t = owner->transform()->Find(name);
  engine::GameObject* go = t ? t->gameObject() : engine::GameObject::Create(name, owner->transform());
  if (!t) {
    go->transform()->set_localPosition({0, 0, 0});
    go->transform()->set_localScale({1, 1, 1});
    if (go->rectTransform()) go->rectTransform()->set_sizeDelta({0, 0});
  }
  auto* g = go->GetOrAddComponent<engine::CanvasGroup>();
  g->alpha = alpha;
  g->interactable = false;
  g->blocksRaycasts = false;
  return g;
}

}  // namespace

void ViewCoinFlyEffect::Awake() {
  canvasHide = Group(gameObject(), "CanvasGroupHide", 0);
  canvasShow = Group(gameObject(), "CanvasGroupShow", 1);
  if (EaseList.empty())
    EaseList = {engine::Ease::InOutQuad, engine::Ease::InOutCubic, engine::Ease::InOutQuart, engine::Ease::InOutSine};
  Grow();
}

// Adds up to initCount coins, at startup and again when the pool runs dry: with 8 made and all in
// flight, the next request raises made_ to 16. A template that yields no image ends the batch at
// once, as further tries would use the same template.
void ViewCoinFlyEffect::Grow() {
  for (int i = 0; i < initCount; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(CoinTemplate, canvasHide->transform());
    engine::Image* img = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!img) {
      engine::Log::Error("coin template without an image: " + CoinTemplate);
      if (go) engine::DestroyImmediate(go);
      return;
    }
    img->raycastTarget = false;
    queue.push_back(img);
    ++made_;
  }
}

// Returns null when growing adds nothing, so callers must check. The position is set after the
// parent changes because it is a world position, and the scale is reset because an earlier flight
// may have changed it.
engine::Image* ViewCoinFlyEffect::GetCoin(Vector3 pos) {
  if (queue.empty()) Grow();
  if (queue.empty()) return nullptr;
  engine::Image* coin = queue.front();
  queue.pop_front();
  coin->transform()->SetParent(canvasShow->transform(), false);
  coin->transform()->set_position({pos.x, pos.y, 0});
  coin->transform()->set_localScale({1, 1, 1});
  return coin;
}

// Call this once per coin taken: a second call would queue the same image twice, and two flights
// could then share it.
void ViewCoinFlyEffect::Recycle(engine::Image* coin) {
  if (!coin) return;
  coin->transform()->SetParent(canvasHide->transform(), false);
  queue.push_back(coin);
}

engine::Ease ViewCoinFlyEffect::RandomEase(std::mt19937& rng) const {
  if (EaseList.empty()) return engine::Ease::InOutQuad;
  return EaseList[static_cast<size_t>(Between(rng, 0, static_cast<int>(EaseList.size())))];
}

engine::Transform* ViewCoinFlyEffect::Goal(engine::Transform* target, const char* call) const {
  if (!target) target = TargetPos;
  if (!target) engine::Log::Error(std::string("ViewCoinFlyEffect.") + call + ": no target");
  return target;
}

void ViewCoinFlyEffect::Landed(engine::Image* coin, int i, int count, const Callback& first, const EachCallback& each,
                               const Callback& last) {
  // The coin is back in the pool before any callback runs, so a callback may start a new flight
  // that reuses it. With count 1, first, each(0) and last all run, in that order.
  Recycle(coin);
  if (i == 0 && first) first();
  if (each) each(i);
  if (i == count - 1 && last) last();
}

void ViewCoinFlyEffect::Show(Vector3 pos, engine::Transform* target, int count, Callback onFirstComplete,
                             EachCallback onEachComplete, Callback onLastComplete) {
  target = Goal(target, "Show");
  if (!target) return;
  std::mt19937 rng = FreshRandom();
  Vector3 to = target->position();
  int lo = static_cast<int>(std::min(pos.y, to.y)), hi = static_cast<int>(std::max(pos.y, to.y));
  // The bend lies at or one unit left of the start, at a random whole height between the two ends.
  // Heights 100.7 and 400.2 truncate to 100 and 400, giving 100 to 399.
  Vector3 control{pos.x + Between(rng, -1, 1), static_cast<float>(Between(rng, lo, hi)),
                  canvasShow->transform()->position().z};
  std::vector<Vector3> path = BezierUtils::GetBeizerList(5, pos, control, to);
  for (int i = 0; i < count; ++i) {
    engine::Image* coin = GetCoin(pos);
    if (!coin) return;
    // Starts are 0.1 s apart and a flight takes 0.3 s, so the fifth coin lands after 0.7 s. The
    // callbacks are captured by value because the tween finishes after this function has returned.
    engine::TweenPath(coin->transform(), path, 0.3f, engine::PathType::CatmullRom, 10)
        .SetDelay(i * 0.1f)
        .SetEase(RandomEase(rng))
        .OnComplete([=, this] { Landed(coin, i, count, onFirstComplete, onEachComplete, onLastComplete); });
  }
}

void ViewCoinFlyEffect::ShowBrokenLine(Vector3 pos, engine::Transform* target, int count, Callback onFirstComplete,
                                       EachCallback onEachComplete, Callback onLastComplete) {
  target = Goal(target, "ShowBrokenLine");
  if (!target) return;
  std::mt19937 rng = FreshRandom();
  // The target may go away during the burst, so it is held as a Ref that can be tested when the
  // second leg starts.
  engine::Ref<engine::Transform> goal(target);
  for (int i = 0; i < count; ++i) {
    engine::Image* coin = GetCoin(pos);
    if (!coin) return;
    float d = static_cast<float>(Between(rng, -brokenRandomValue, brokenRandomValue));
    float f = static_cast<float>(Between(rng, -brokenRandomValue, brokenRandomValue));
    // Drawn now because rng is local and no longer exists when the first leg completes.
    engine::Ease second = RandomEase(rng);
    // With ten coins and the default timings, coin 0 waits 0.2 s after its burst and coin 3 waits
    // 0.365 s, so second legs begin 0.08 s apart from 0.3 s on. A single coin would get -0.025 s,
    // which is clamped to 0.
    float delay2 = std::max(0.f, brokenDelay2 * i + brokenDelay1 * (count - 2));
    engine::TweenMove(coin->transform(), pos + Vector3{f, d, 0}, brokenTime1)
        .SetDelay(brokenDelay1 * i)
        .SetEase(RandomEase(rng))
        .OnComplete([=, this] {
          // Reading the target here picks up any movement since the call. If it is gone, the coin
          // stays where it is for this leg and still lands, so it returns to the pool.
          Vector3 to = goal ? goal->position() : coin->transform()->position();
          engine::TweenMove(coin->transform(), to, brokenTime2).SetDelay(delay2).SetEase(second).OnComplete([=, this] {
            Landed(coin, i, count, onFirstComplete, onEachComplete, onLastComplete);
          });
        });
  }
}

void ViewCoinFlyEffect::Show(engine::Rect area, engine::Transform* target, int count, Callback onFirstComplete,
                             EachCallback onEachComplete, Callback onLastComplete) {
  target = Goal(target, "Show");
  if (!target) return;
  std::mt19937 rng = FreshRandom();
  engine::Ref<engine::Transform> goal(target);
  for (int i = 0; i < count; ++i) {
    engine::Vector2 p = StaticUtlis::GetRandomPos(area, &rng);
    engine::Image* coin = GetCoin(p);
    if (!coin) return;
    // Replaces the world position set by GetCoin: the points of area are local to canvasShow, the
    // coin's parent.
    coin->transform()->set_localPosition({p.x, p.y, 0});
    engine::Color tint = coin->color();
    tint.a = 1;
    // The coin starts transparent and fades to full alpha, so it is invisible during its start
    // delay.
    coin->set_color({tint.r, tint.g, tint.b, 0});
    coin->transform()->set_localScale({0.3f, 0.3f, 0.3f});
    engine::Ease ease = RandomEase(rng);
    float fraction = std::uniform_real_distribution<float>(0.f, 1.f)(rng);
    int spread = 0;
    {
      Vector3 c = coin->transform()->position(), t = target->position();
      // The x of the middle waypoint may lie up to 125 outside the span of the coin and target:
      // for 100 and 300 it falls from -25 to 424.
      spread = Between(rng, static_cast<int>(std::min(t.x, c.x)) - 125, static_cast<int>(std::max(t.x, c.x)) + 125);
    }
    engine::TweenColor(coin, tint, 0.15f).SetDelay(i * 0.1f);
    engine::TweenScale(coin->transform(), 1.f, 0.2f)
        .SetDelay(i * 0.1f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([=, this] {
          Vector3 c = coin->transform()->position();
          Vector3 t = goal ? goal->position() : c;
          std::vector<Vector3> path = {c, {static_cast<float>(spread), c.y + (t.y - c.y) * fraction, 0}, t};
          engine::TweenPath(coin->transform(), path, 0.3f, engine::PathType::CatmullRom, 10)
              .SetDelay(i * 0.1f)
              .SetEase(ease)
              .OnComplete([=, this] { Landed(coin, i, count, onFirstComplete, onEachComplete, onLastComplete); });
        });
  }
}

std::vector<CoinFlyEffectInfo> ViewCoinFlyEffect::ShowStepOne(Vector3 initpos, int count, Callback onLastComplete,
                                                              bool setnow, bool onPos) {
  std::vector<CoinFlyEffectInfo> out;
  std::mt19937 rng = FreshRandom();
  int r = onPos ? 6 : 12;
  for (int i = 0; i < count; ++i) {
    Vector3 p = initpos;
    // Coins stay exactly on initpos when both flags are set; otherwise each axis moves by -r to r
    // - 1, for example -6 to 5 with onPos.
    if (!(setnow && onPos))
      p = initpos + Vector3{static_cast<float>(Between(rng, -r, r)), static_cast<float>(Between(rng, -r, r)), 0};
    engine::Image* coin = GetCoin(setnow ? p : initpos);
    if (!coin) break;
    Vector3 local = coin->transform()->localPosition();
    coin->transform()->set_localPosition({local.x, local.y, 0});
    // Read back after the local z is zeroed, so the tween and the record keep the coin in its
    // parent's plane.
    float z = coin->transform()->position().z;
    if (setnow) {
      // Two yoyo loops grow the coin to 1.1 and bring it back to 1, taking 0.2 s in all.
      engine::TweenScale(coin->transform(), Vector3{1.1f, 1.1f, 0}, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    } else {
      auto tw = engine::TweenMove(coin->transform(), Vector3{p.x, p.y, z}, 0.2f);
      if (i == count - 1 && onLastComplete) tw.OnComplete(onLastComplete);
    }
    out.emplace_back(coin, Vector3{p.x, p.y, z}, std::array<Vector3, 2>{initpos, Vector3{p.x, p.y, z}}, initpos, i);
  }
  return out;
}

void ViewCoinFlyEffect::ShowStepTwo(const std::vector<CoinFlyEffectInfo>& infos, engine::Transform* target,
                                    Callback onFirstComplete, EachCallback onEachComplete, Callback onLastComplete,
                                    float delayTime, bool scaleChange) {
  if (infos.empty()) {
    engine::Log::Error("ViewCoinFlyEffect.ShowStepTwo: no coins");
    return;
  }
  target = Goal(target, "ShowStepTwo");
  if (!target) return;
  std::mt19937 rng = FreshRandom();
  Vector3 to = target->position();
  // The bend height comes from the first record and is shared by all coins. Heights 400 and 101.5
  // add up to 501.5, truncated to 501 and halved to 250.5.
  float midY = std::trunc(to.y + infos[0].originalPos.y) * 0.5f;
  int count = static_cast<int>(infos.size());
  engine::RectTransform* targetRect = target->IsRect() ? static_cast<engine::RectTransform*>(target) : nullptr;
  for (int i = 0; i < count; ++i) {
    engine::Image* coin = infos[static_cast<size_t>(i)].coin;
    if (!coin) continue;
    // Starts from the coin's current position, not the recorded one, so coins moved since the
    // first step don't jump.
    Vector3 from = coin->transform()->position();
    Vector3 control{from.x + Between(rng, -20, 20), midY, 0};
    std::vector<Vector3> path = BezierUtils::GetBeizerList(5, from, control, to);
    // The coins leave together but take longer by index, so they land 0.1 s apart: after 0.5, 0.6
    // and 0.7 s, plus delayTime.
    float duration = 0.5f + 0.1f * i;
    engine::TweenPath(coin->transform(), path, duration, engine::PathType::CatmullRom, 10)
        .SetDelay(delayTime)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([=, this] {
          if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::金币收集, 0.7f);
          Landed(coin, i, count, onFirstComplete, onEachComplete, onLastComplete);
        });
    // Resizing and straightening last as long as the flight, so the coin reaches the target's size
    // as it arrives. A target that is not a rect skips the resizing.
    if (scaleChange) {
      if (targetRect && coin->rectTransform())
        engine::TweenSizeDelta(coin->rectTransform(), targetRect->size(), duration).SetDelay(delayTime);
      engine::TweenLocalRotate(coin->transform(), Vector3{0, 0, 0}, duration).SetDelay(delayTime);
    }
  }
}

// Recycle later puts the coins back under canvasHide, whatever parent they get here.
void ViewCoinFlyEffect::SetParents(const std::vector<CoinFlyEffectInfo>& infos, engine::Transform* target) {
  for (const CoinFlyEffectInfo& info : infos)
    if (info.coin) info.coin->transform()->SetParent(target, true);
}
