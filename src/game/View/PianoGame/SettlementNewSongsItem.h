#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

// One step of the settlement's gift panel: it fills and swells when its settlement is counted.
class SettlementNewSongsItem : public engine::Component {
 public:
  engine::Ref<engine::Transform> item;           // scaled in the animation
  engine::Ref<engine::Image> itemImage;          // the step's fill
  engine::Ref<engine::ParticleSystem> particle;  // played when the fill is full
  engine::Sequence sq;

  // The progress line fills to count × 0.25, the item swells and fills, and the line runs on to
  // count × 0.25 + 0.1 (to 1 on the third step); `onComplete` when the sequence ends.
  void Play(int count, engine::Image* fillLine, std::function<void()> onComplete);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
