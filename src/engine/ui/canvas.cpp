/*
 * Finds a canvas's root and scale, registers canvases with the UI tree while they are enabled, and
 * decides whether canvas groups let an object be used. All the lookups walk up the transform
 * parents at call time and cache nothing.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/display.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Each enabled canvas met on the way up replaces `top`, so the outermost one wins; with none
// above, the canvas is its own root.
Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) top = c;
  return top;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.f;
  return scaler->ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::OnEnable() {
  UISystem::Current().tree().AddCanvas(this);
  // A new root canvas takes the screen's size at once, so layout in the same frame sees it.
  if (isRootCanvas())
    UITree::FitRootCanvas(this, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
void Canvas::OnDisable() {
  // Uses Find because the UI system may already be gone at this point.
  if (UISystem* s = UISystem::Find()) s->tree().RemoveCanvas(this);
}
void Canvas::OnDestroy() {
  if (UISystem* s = UISystem::Find()) s->tree().RemoveCanvas(this);
}

// A null `go` counts as interactable.
bool CanvasGroup::IsInteractableInHierarchy(const GameObject* go) {
  const UIRegistry& reg = UIRegistry::Current();
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
      if (!ub || !(ub->UIKinds() & UIBehaviour::kCanvasGroup) || !ub->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(ub);
      // Tested before ignoreParentGroups, so a group that ignores its parents can still block its
      // own subtree.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
