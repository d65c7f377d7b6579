/*
 * Runs an endless yoyo scale tween while enabled, starting from scale 1.
 */
#include "Effect/ZoomEffect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

void ZoomEffect::OnEnable() {
  transform()->set_localScale({1, 1, 1});
  tw_ = engine::TweenScale(transform(), size, speed)
            .SetSpeedBased()
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(transform());
}

void ZoomEffect::OnDisable() {
  // Killed before the reset, so the tween can't overwrite the restored scale.
  tw_.Kill();
  transform()->set_localScale({1, 1, 1});
}
