/*
 * Turns raw input events into UI pointer events. OnInput gets them from the InputState listener
 * and passes them to Down, Move, Up or Scroll, which raycast the UI elements, update the pointer's
 * data and call handlers on the objects found. A press has a record in pointers_ from Down until
 * Up; Drop then moves it to spare_, where Fresh picks it up for a later press. Handlers may end
 * the pointer while they run, so the record is looked up again by id after they return.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/render/imgui_overlay.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

EventSystem::EventSystem() {
  listener_ = Input::State().AddListener([this](const InputEvent& e) { OnInput(e); });
  // Pointer states for as many fingers as a screen takes, made up front: a press allocates nothing.
  pointers_.reserve(kPooledPointers);
  spare_.reserve(kPooledPointers);
  for (int i = 0; i < kPooledPointers; ++i) {
    spare_.push_back(std::make_unique<PointerEventData>());
    // EnterExit appends one entry per hierarchy level, so this room spares it from growing the
    // list up to that depth.
    spare_.back()->hovered.reserve(kHoveredDepth);
  }
}

// The listener captures `this`, so it must be removed before the object goes. The engine or its
// input state may already be gone, hence both checks.
EventSystem::~EventSystem() {
  if (Engine* e = Engine::Current())
    if (auto* in = e->FindService<InputState>()) in->RemoveListener(listener_);
}

EventSystem& EventSystem::Current() { return Engine::Current()->Service<EventSystem>(); }

// Without a switch object input is on. A switch that was set but no longer resolves to an object
// counts as off, the same as an inactive one.
bool EventSystem::IsInputEnabled() const {
  if (switch_.Id().IsNull()) return true;
  GameObject* go = switch_.Get();
  return go && go->activeInHierarchy();
}

namespace {
// `p` is in screen coordinates, as is the clip. The cheap tests come first, and the graphic has
// the last word.
bool Hit(const UIElement& e, Vector2 p) {
  if (!e.graphic || !e.blocksRaycasts || !e.graphic->raycastTarget || !e.clip.Contains(p)) return false;
  float det = e.world.a * e.world.d - e.world.b * e.world.c;
  // An element scaled to nothing has no inverse: scales of 0.5 and 0.5 give a determinant of 0.25,
  // but 0 and 1 give 0, and such an element cannot be hit.
  if (std::fabs(det) < 1e-12f) return false;
  Vector2 local = e.world.Inverse().Apply(p);
  if (!e.rect.Contains(local)) return false;
  return e.graphic->Raycast(p);
}
RaycastResult Result(const UIElement& e, Vector2 p, int depth) {
  RaycastResult r;
  r.gameObject = e.graphic->gameObject();
  r.graphic = e.graphic;
  r.screenPosition = p;
  r.worldPosition = {p.x, p.y, 0};
  r.depth = depth;
  return r;
}
}  // namespace

bool EventSystem::Raycast(Vector2 p, RaycastResult* out) {
  const auto& els = UISystem::Current().BuildElements();
  // Goes from the last element to the first, so the one drawn on top wins. Testing before
  // decrementing ends the loop at 0 without wrapping the unsigned index: three elements give 2, 1,
  // 0.
  for (size_t i = els.size(); i-- > 0;)
    if (Hit(els[i], p)) {
      if (out) *out = Result(els[i], p, static_cast<int>(i));
      return true;
    }
  // A miss resets the result, so a reused record does not keep the object of its previous raycast.
  if (out) *out = RaycastResult{};
  return false;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
  out.clear();
  const auto& els = UISystem::Current().BuildElements();
  for (size_t i = els.size(); i-- > 0;)
    if (Hit(els[i], p)) out.push_back(Result(els[i], p, static_cast<int>(i)));
}

// A negative id asks about any pointer. Since records exist only during a press, a pointer that is
// not down is never over anything here.
bool EventSystem::IsPointerOverGameObject(int id) const {
  for (auto& d : pointers_)
    if ((id < 0 || d->pointerId == id) && d->pointerEnter) return true;
  return false;
}

PointerEventData* EventSystem::Find(int id) {
  for (auto& d : pointers_)
    if (d->pointerId == id) return d.get();
  return nullptr;
}
PointerEventData* EventSystem::GetPointer(int id) { return Find(id); }

void EventSystem::Drop(int id) {
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if ((*it)->pointerId != id) {
      ++it;
      continue;
    }
    spare_.push_back(std::move(*it));  // kept for the next press: a touch allocates nothing
    it = pointers_.erase(it);
  }
}

std::unique_ptr<PointerEventData> EventSystem::Fresh() {
  if (spare_.empty()) return std::make_unique<PointerEventData>();
  std::unique_ptr<PointerEventData> d = std::move(spare_.back());
  spare_.pop_back();
  // The list is taken out before the reset and put back empty, which keeps its allocated room
  // while every other field returns to its default.
  std::vector<Ref<GameObject>> hovered = std::move(d->hovered);
  *d = PointerEventData();
  hovered.clear();
  d->hovered = std::move(hovered);
  return d;
}

void EventSystem::OnInput(const InputEvent& e) {
  using T = InputEvent::Type;
  if (!IsInputEnabled()) {
    if (e.type == T::PointerUp || e.type == T::PointerCancel) Drop(e.id);  // presses made before stay unanswered
    return;
  }
  switch (e.type) {
    case T::PointerDown: {
      auto* overlay = Engine::Current()->FindService<ImGuiOverlay>();
      // No record is made for this press, and Move and Up return when they find none, so the rest
      // of the gesture is ignored as well.
      if (overlay && overlay->WantCaptureMouse()) return;  // the developer overlay has the pointer
      Down(e.id, e.position);
      break;
    }
    case T::PointerMove:
      Move(e.id, e.position);
      break;
    case T::PointerUp:
      Up(e.id, e.position, false);
      break;
    case T::PointerCancel:
      Up(e.id, e.position, true);
      break;
    case T::Wheel:
      Scroll(e.position, e.delta);
      break;
    default:
      break;
  }
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
  GameObject* current = d.pointerEnter.Get();
  // With no target, or when the object last entered no longer exists, there are no two chains to
  // compare, so whatever is still in `hovered` gets its exit.
  if (!target || !current) {
    for (auto& h : d.hovered)
      if (GameObject* g = h.Get())
        ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
    d.hovered.clear();
    if (!target) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  if (current == target && target) return;
  // The deepest object both chains share keeps its state.
  Transform* common = nullptr;
  // Climbs from the target to the nearest ancestor that also holds the current object. Going from
  // C in A/B/C to D in A/D finds A: C and B are exited, D is entered and A hears nothing. Without
  // a current object `common` stays null and the whole chain is entered.
  if (current)
    for (Transform* t = target->transform(); t && !common; t = t->parent())
      if (current->transform()->IsChildOf(t)) common = t;
  if (current) {
    for (Transform* t = current->transform(); t && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), d, &IPointerExitHandler::OnPointerExit);
      d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), Ref<GameObject>(t->gameObject())),
                      d.hovered.end());
    }
  }
  // Set between the two loops, so exit handlers still see the old object and enter handlers
  // already see the new one.
  d.pointerEnter = target;
  for (Transform* t = target->transform(); t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), d, &IPointerEnterHandler::OnPointerEnter);
    d.hovered.emplace_back(t->gameObject());
  }
}

void EventSystem::Down(int id, Vector2 pos) {
  // A second press with the same id replaces a record whose release never arrived.
  Drop(id);
  pointers_.push_back(Fresh());
  // The reference stays valid if pointers_ grows, because the vector holds pointers and the record
  // itself does not move.
  PointerEventData& d = *pointers_.back();
  d.pointerId = id;
  d.position = pos;
  d.pressPosition = pos;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  Raycast(pos, &d.pointerCurrentRaycast);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
  EnterExit(d, hit);
  if (!Find(id)) return;  // a handler ended the pointer
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown);
  PointerEventData* live = Find(id);
  if (!live) return;
  // Lets an object that handles clicks but not presses count as pressed, which Up requires before
  // it sends a click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  double now = Engine::Current()->time().unscaledTime;
  live->clickCount =
      (pressed && live->pointerPress.Get() == pressed && now - live->clickTime < 0.3) ? live->clickCount + 1 : 1;
  live->clickTime = now;
  live->pointerPress = pressed;
  live->rawPointerPress = hit;
  // The drag handler is settled at press time; the drag itself begins in Move.
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  live->pointerDrag = drag;
  if (drag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, *live, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(int id, Vector2 pos) {
  PointerEventData* d = Find(id);
  // Moves without a press have no record and end here.
  if (!d) return;
  d->delta = pos - d->position;
  d->position = pos;
  Raycast(pos, &d->pointerCurrentRaycast);
  EnterExit(*d, d->pointerCurrentRaycast.gameObject.Get());
  if (!(d = Find(id))) return;
  GameObject* drag = d->pointerDrag.Get();
  if (!drag) return;
  if (!d->dragging) {
    Vector2 moved = d->pressPosition - pos;
    float t = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and starts the drag. Without useDragThreshold the first move starts it.
    if (!d->useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, *d, &IBeginDragHandler::OnBeginDrag);
      if (!(d = Find(id))) return;
      d->dragging = true;
    }
  }
  if (d->dragging) {
    // A drag takes over from the press: the pressed object is released (and will not click).
    GameObject* pressed = d->pointerPress.Get();
    // An object that is both pressed and dragged keeps its press, so releasing over it can still
    // click.
    if (pressed && pressed != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressed, *d, &IPointerUpHandler::OnPointerUp);
      if (!(d = Find(id))) return;
      d->eligibleForClick = false;
      d->pointerPress = nullptr;
      d->rawPointerPress = nullptr;
    }
    if (GameObject* dr = d->pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(dr, *d, &IDragHandler::OnDrag);
  }
}

void EventSystem::Up(int id, Vector2 pos, bool cancel) {
  PointerEventData* d = Find(id);
  if (!d) return;
  // A cancelled pointer keeps its last known position, and the position passed in is not used.
  if (!cancel) {
    d->delta = pos - d->position;
    d->position = pos;
  }
  Raycast(d->position, &d->pointerCurrentRaycast);
  GameObject* hit = d->pointerCurrentRaycast.gameObject.Get();
  GameObject* pressed = d->pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, *d, &IPointerUpHandler::OnPointerUp);
  if (!(d = Find(id))) return;
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // A click needs the release to resolve to the same handler as the press, with the press not
  // taken over by a drag in the meantime.
  if (!cancel && pressed && pressed == clickHandler && d->eligibleForClick && d->pointerPress.Get() == pressed)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, *d, &IPointerClickHandler::OnPointerClick);
  if (!(d = Find(id))) return;
  d->eligibleForClick = false;
  d->pointerPress = nullptr;
  d->rawPointerPress = nullptr;
  // Also runs on cancel, so a drag that began gets its end; `dragging` is cleared only after the
  // handler has seen it.
  if (GameObject* drag = d->pointerDrag.Get(); drag && d->dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, *d, &IEndDragHandler::OnEndDrag);
  if (!(d = Find(id))) return;
  d->dragging = false;
  d->pointerDrag = nullptr;
  EnterExit(*d, nullptr);  // a lifted finger leaves what it was over
  Drop(id);
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta) {
  // A wheel event has no press, so it uses a temporary record that never enters pointers_ and
  // leaves running presses untouched.
  PointerEventData d;
  d.pointerId = -1;
  d.position = pos;
  d.scrollDelta = delta;
  Raycast(pos, &d.pointerCurrentRaycast);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.Get(), d,
                                                  &IScrollHandler::OnScroll);
}

}  // namespace engine
