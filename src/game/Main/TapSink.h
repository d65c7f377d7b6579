#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

// Takes the presses on a panel's card so they do not reach the panel behind it, whose tap closes it.
class TapSink : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}
};
