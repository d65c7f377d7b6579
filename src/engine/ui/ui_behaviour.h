#pragma once
#include <unordered_set>

#include "engine/core/component.h"

namespace engine {

struct ILayoutElement;
struct IMeshModifier;

// Base of the UI components. The per-frame walks find them without casts: every UI component is
// marked as one (and known to the engine's UI registry), and `UIKinds` tells what it is with one
// virtual call.
class UIBehaviour : public Component {
 public:
  enum Kind : unsigned {
    kCanvas = 1u << 0,
    kCanvasGroup = 1u << 1,
    kGraphic = 1u << 2,
    kMask = 1u << 3,      // Mask (clips to its rectangle, may hide its own graphic)
    kRectMask = 1u << 4,  // RectMask2D
    kLayoutGroup = 1u << 5,
    kLayoutSelf = 1u << 6,  // ContentSizeFitter
    kLayoutElement = 1u << 7,
    kMeshModifier = 1u << 8,
  };
  UIBehaviour();
  ~UIBehaviour() override;
  virtual unsigned UIKinds() const { return 0; }
  virtual ILayoutElement* AsLayoutElement() { return nullptr; }
  virtual IMeshModifier* AsMeshModifier() { return nullptr; }

  // The component as a UI component, or null (a flag of the component, not a cast).
  static UIBehaviour* From(const Component* c);
  static UIBehaviour* From(const Component* c, const struct UIRegistry&) {
    return c && c->IsUI() ? static_cast<UIBehaviour*>(const_cast<Component*>(c)) : nullptr;
  }
  const UIRegistry& registry() const { return *registry_; }

 private:
  const UIRegistry* registry_;
};

// The UI components alive in the current engine.
struct UIRegistry {
  static UIRegistry& Current();
  std::unordered_set<const Component*> all;
};

}  // namespace engine
