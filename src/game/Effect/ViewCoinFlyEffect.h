#pragma once
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Effect/CoinFlyEffectInfo.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace engine

// Coins flying from one point of the screen to another along curved or broken paths, with staggered
// starts and per-coin callbacks. The coin images are pooled inside the component. Positions are
// world positions; durations are seconds of scaled time.
class ViewCoinFlyEffect : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using EachCallback = std::function<void(int)>;

  std::deque<engine::Image*> queue;  // parked coins
  engine::CanvasGroup* canvasHide = nullptr;
  engine::CanvasGroup* canvasShow = nullptr;
  std::string CoinTemplate = "Prefab/View/MainTask/Cash";  // template of one coin image
  int initCount = 8;
  std::vector<engine::Ease> EaseList;
  engine::Transform* TargetPos = nullptr;
  int brokenRandomValue = 15;
  float brokenDelay1 = 0.025f;
  float brokenTime1 = 0.1f;
  float brokenDelay2 = 0.055f;
  float brokenTime2 = 0.2f;

  // `count` coins from `pos` to `target` (TargetPos when null) along one shared curve.
  void Show(engine::Vector3 pos, engine::Transform* target, int count, Callback onFirstComplete,
            EachCallback onEachComplete, Callback onLastComplete);
  // Coins burst out around `pos`, then fly to the target.
  void ShowBrokenLine(engine::Vector3 pos, engine::Transform* target, int count, Callback onFirstComplete,
                      EachCallback onEachComplete, Callback onLastComplete);
  // Coins pop up at random points of `area`, then fly to the target.
  void Show(engine::Rect area, engine::Transform* target, int count, Callback onFirstComplete,
            EachCallback onEachComplete, Callback onLastComplete);
  // First step of the collect: scatter `count` coins around `initpos`.
  std::vector<CoinFlyEffectInfo> ShowStepOne(engine::Vector3 initpos, int count, Callback onLastComplete, bool setnow,
                                             bool onPos);
  // Second step: the scattered coins fly to `target`. `infos` must hold at least one record.
  void ShowStepTwo(const std::vector<CoinFlyEffectInfo>& infos, engine::Transform* target, Callback onFirstComplete,
                   EachCallback onEachComplete, Callback onLastComplete, float delayTime, bool scaleChange);
  // Moves the scattered coins under another object.
  void SetParents(const std::vector<CoinFlyEffectInfo>& infos, engine::Transform* target);

  engine::Image* GetCoin(engine::Vector3 pos);
  void Recycle(engine::Image* coin);
  // Coin images made so far (parked and flying).
  int PoolSize() const { return made_; }

 protected:
  void Awake() override;

 private:
  void Grow();
  engine::Ease RandomEase(std::mt19937& rng) const;
  // `target`, else TargetPos; null with a log line naming `call` when there is neither.
  engine::Transform* Goal(engine::Transform* target, const char* call) const;
  void Landed(engine::Image* coin, int i, int count, const Callback& first, const EachCallback& each,
              const Callback& last);
  int made_ = 0;
};
