#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Small operations on components and transforms: named child lookup and get-or-add of components.
class EngineExtentionMethod {
 public:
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
