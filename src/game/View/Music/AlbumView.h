#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The album strip's drag and arrows: letting go after a drag settles on an album, and the two arrows
// (shown where a neighbouring album exists in the album table, pulsing) step one album.
class AlbumView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::RectTransform* albumListrt = nullptr;  // the strip's content
  float pos = 0;                                 // its x at the start of the drag
  engine::Image* left = nullptr;
  engine::Image* right = nullptr;
  bool init = false;
  engine::Sequence sq;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // The arrows: right (add) or left.
  void SetAlbum(bool add);
  void StartArrow(ArgPtr arg);
  void StopArrow();

 protected:
  void Awake() override;
};
