/*
 * Component searches up and down the transform hierarchy. The GameObject versions do the work by
 * recursion or by following parents, and the Component versions forward to their owner.
 */
#pragma once
// Template bodies that need Transform; included at the end of game_object.h.
#include "engine/core/transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Tested at each level, so an inactive child is skipped together with its descendants.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  // The object itself is tried before its children, and each child's subtree is finished before
  // the next sibling, so the first match in depth-first order wins.
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_->children()) {
    auto sub = c->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, not its parent, and takes no account of activity.
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
