#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioSource;
}  // namespace engine

// Small operations on components and transforms: volume fades, named child lookup, panel
// visibility and get-or-add of components.
class EngineExtentionMethod {
 public:
  // A tween of the source's volume from its volume now to `target` over duration seconds; complete
  // (when given) runs once it ends. The two names are the same operation.
  static engine::Tween GraduallyIn(engine::AudioSource* source, float target, float duration,
                                   std::function<void()> complete = nullptr);
  static engine::Tween GraduallyOut(engine::AudioSource* source, float target, float duration,
                                    std::function<void()> complete = nullptr);
  // Canvas group (added when missing): raycasts and interaction = on, alpha 1 or 0; the object is
  // active when on or active.
  static void PanelAppearance(engine::Transform* t, bool on, bool active);
  // The first transform named childName among t and its active descendants, depth first; null (with
  // a warning) when there is none.
  static engine::Transform* FindChildTransform(engine::Transform* t, const std::string& childName);

  template <class T>
  static T* AddComponent(engine::Component* c) {
    return c->gameObject()->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* go) {
    return go->GetOrAddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(engine::Component* c) {
    return c->gameObject()->GetOrAddComponent<T>();
  }
  // The T of the named child (found with FindChildTransform), added when missing; null without the child.
  template <class T>
  static T* GetOrAddComponentInChildren(engine::GameObject* obj, const std::string& childName) {
    return GetOrAddComponentInChildren<T>(obj->transform(), childName);
  }
  template <class T>
  static T* GetOrAddComponentInChildren(engine::Component* c, const std::string& childName) {
    return GetOrAddComponentInChildren<T>(c->transform(), childName);
  }
  template <class T>
  static T* GetOrAddComponentInChildren(engine::Transform* t, const std::string& childName) {
    engine::Transform* child = FindChildTransform(t, childName);
    return child ? child->gameObject()->GetOrAddComponent<T>() : nullptr;
  }
};
