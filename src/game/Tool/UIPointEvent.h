#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

// Plays preset tween sequences on press, release and leave.
class UIPointEvent : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
 public:
  engine::Sequence seqDown, seqUp, seqExit;
  engine::Vector2 ClickPos;

  // Each sequence is kept (no automatic disposal) and paused until its event.
  void SetDownSequence(engine::Sequence seq);
  void SetUpSequence(engine::Sequence seq);
  void SetExitSequence(engine::Sequence seq);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
};
