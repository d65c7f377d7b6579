#pragma once
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;
struct InputEvent;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Vector2 screenPosition;
  Vector3 worldPosition;  // overlay canvases: world space is screen pixels
  int depth = 0;          // position in drawing order (higher is in front)
  bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

// What a pointer is doing, handed to every handler. Positions are screen pixels, origin bottom left.
class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  PointerButton button = PointerButton::Left;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // took the press (a down or click handler)
  Ref<GameObject> rawPointerPress;  // what was hit
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Handlers: a component implements the ones it wants.
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Sends one event to the enabled components of an object that implement handler H.
struct ExecuteEvents {
  template <class H>
  static bool Execute(GameObject* go, PointerEventData& e, void (H::*method)(PointerEventData&)) {
    if (!go || !go->activeInHierarchy()) return false;
    // The handlers are taken first (a handler may add or remove components); a few fit without a
    // heap list.
    constexpr size_t kInline = 8;
    Ref<Component> inlineTargets[kInline];
    std::vector<Ref<Component>> more;
    size_t n = 0;
    for (auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
        if (n < kInline)
          inlineTargets[n] = c.get();
        else
          more.emplace_back(c.get());
        ++n;
      }
    auto call = [&](const Ref<Component>& r) {
      if (Component* c = r.Get(); c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*method)(e);
    };
    for (size_t i = 0; i < n && i < kInline; ++i) call(inlineTargets[i]);
    for (auto& r : more) call(r);
    return n > 0;
  }
  // The first object from `go` up its parents with an enabled H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      for (auto& c : t->gameObject()->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
    return nullptr;
  }
  // Sends to the first handler from `go` upwards; returns the object that took it.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, void (H::*method)(PointerEventData&)) {
    GameObject* h = GetEventHandler<H>(go);
    if (h) Execute<H>(h, e, method);
    return h;
  }
};

// The per-engine pointer event dispatch: raycasts each pointer event of the frame's input into the
// UI (top-most raycast target, respecting canvas groups' blocksRaycasts and masks) and sends
// enter/exit, down, up, click, begin/drag/end drag and scroll. The release goes to the object that
// took the press. While the input switch object is inactive no pointer event is delivered.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  static EventSystem& Current();

  // Pointer events are delivered only while `go` is active in the hierarchy (null: always).
  void SetInputSwitch(GameObject* go) { switch_ = go; }
  GameObject* inputSwitch() const { return switch_.Get(); }
  bool IsInputEnabled() const;

  int pixelDragThreshold = 10;
  // Pointer states made up front, and the depth of hovered objects each holds without growing.
  static constexpr int kPooledPointers = 10;
  static constexpr int kHoveredDepth = 16;

  // The top-most raycast target under a screen point.
  bool Raycast(Vector2 screenPos, RaycastResult* out);
  // Every raycast target under the point, front first.
  void RaycastAll(Vector2 screenPos, std::vector<RaycastResult>& out);
  // True when the pointer (any when -1) is over an object of the UI.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The live state of a pointer that is down, or null.
  PointerEventData* GetPointer(int pointerId);

 private:
  void OnInput(const InputEvent& e);
  void Down(int id, Vector2 pos);
  void Move(int id, Vector2 pos);
  void Up(int id, Vector2 pos, bool cancel);
  void Scroll(Vector2 pos, Vector2 delta);
  void EnterExit(PointerEventData& d, GameObject* target);
  PointerEventData* Find(int id);
  void Drop(int id);

  // A pointer's state for a new press: a spare one reset, or a new one.
  std::unique_ptr<PointerEventData> Fresh();

  Ref<GameObject> switch_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
  std::vector<std::unique_ptr<PointerEventData>> spare_;  // released pointers, reused
  int listener_ = 0;
};

}  // namespace engine
