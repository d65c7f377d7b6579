#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A coin tile of the rows laid out before a song: a touch adds a coin and flies it to the counter.
class CoinClick : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::RectTransform> coin;  // the flying coin image
  engine::Ref<engine::Image> img;           // the coin tile's face

  void MoveCoin();
  void Recycle(ArgPtr arg);
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Tween move_;
  bool taken_ = false;
};
