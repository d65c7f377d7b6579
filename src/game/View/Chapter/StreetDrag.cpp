/*
 * Moves a rectangle vertically with the pointer and, in a separate component, scales children to
 * the screen. Each frame Update turns pointer movement into speed, UpdatePosition adds it to the
 * position within UD_Range, and SpeedAutoSub lets it fade. Initialize sets the range and the
 * listeners that switch InputDrag.
 */
#include "View/Chapter/StreetDrag.h"

#include <algorithm>

#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewType.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"

void StreetDrag::EnentOpenDrag(ArgPtr arg) {
  if (auto* s = ArgAs<StringArg>(arg); s && s->value == ViewType::ChapterStarView) InputDrag = true;
}

void StreetDrag::EnentCloseDrag(ArgPtr arg) {
  if (auto* s = ArgAs<StringArg>(arg); s && s->value == ViewType::ChapterStarView) InputDrag = false;
}

void StreetDrag::Initialize() {
  // Crossed on purpose: opening the chapter-star view stops the drag, and hiding it allows the
  // drag again.
  EventManager::AddListener(
      EventName::open_view, [this](ArgPtr a) { EnentCloseDrag(std::move(a)); }, gameObject());
  EventManager::AddListener(
      EventName::hide_view, [this](ArgPtr a) { EnentOpenDrag(std::move(a)); }, gameObject());
  isInertia = false;
  DistanceFactor = 0.5625f;
  StreetCount = 1;
  ReadDragTargetObjs();
  CalculateOrGetCalculateEdge();
}

void StreetDrag::ReadDragTargetObjs() { dragTarget = rectTransform(); }

// On a 720 x 1280 canvas, three streets give a lowest y of 1280 - 2160 = -880. Without a canvas
// the range keeps its old value.
void StreetDrag::CalculateOrGetCalculateEdge() {
  AppManager* app = AppManager::inst;
  engine::RectTransform* canvas = app ? app->mainCanvas.Get() : nullptr;
  if (!canvas) return;
  engine::Rect r = canvas->rect();
  UD_Range.y = 0;
  UD_Range.x = r.height - r.width * static_cast<float>(StreetCount);
}

// The upper limit is applied last and wins if the limits cross: one street on that canvas gives
// 560 and 0, and the result is 0 for every y.
float StreetDrag::AmendTargetYValue(float y) const { return std::min(std::max(y, UD_Range.x), UD_Range.y); }

void StreetDrag::UpdatePosition() {
  if (!dragTarget) return;
  float y = AmendTargetYValue(dragTarget->anchoredPosition().y + speed);
  dragTarget->set_anchoredPosition({0, y});
}

void StreetDrag::SpeedAutoSub() {
  // Works per frame, not per second: with the factor 0.135 a speed of 10 becomes 8.65, then about
  // 7.48.
  if (isInertia) speed *= 1 - speedSubFactor;
}

void StreetDrag::Update() {
  if (!InputDrag) return;
  engine::Vector2 p = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    speed = 0;
    // Sets the starting point, so that the first move isn't measured from where the last drag
    // ended.
    mousePosition = {p.x, p.y, 0};
  } else if (engine::Input::GetMouseButton(0) && engine::Input::touchCount() <= 1) {
    // A move of 10 pixels in a frame of 1/60 s gives 10 * 0.5625 * 50 / 60, about 4.7 units.
    speed = (p.y - mousePosition.y) * DistanceFactor * speedScale * engine::Time::deltaTime();
    mousePosition = {p.x, p.y, 0};
  }
  if (!isInertia && engine::Input::GetMouseButtonUp(0)) speed = 0;
  UpdatePosition();
  SpeedAutoSub();
}

void StreetFitter::Start() {
  engine::Ref<StreetFitter> self(this);
  CoroutineManager::DelayFrameInvoke(
      [self] {
        // The object may be gone after the delay.
        if (!self) return;
        engine::RectTransform* r = self->rectTransform();
        if (!r) return;
        float f = r->rect().height / 1600.f;
        for (int i = 0; i < r->childCount(); ++i) {
          engine::Transform* c = r->GetChild(i);
          engine::Vector3 s = c->localScale();
          // Multiplies the scale already set: at height 1280 the factor is 0.8, and a second run
          // would give 0.64.
          c->set_localScale({s.x * f, s.y * f, s.z * f});
        }
      },
      2);
}
