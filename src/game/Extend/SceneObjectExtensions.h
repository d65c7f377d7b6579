#pragma once
#include "engine/core/game_object.h"

// Get-or-create of components on a scene object, and destroying objects.
class SceneObjectExtensions {
 public:
  template <class T>
  static T* GetOrCreateComponent(engine::GameObject* target) {
    return target->GetOrAddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponentByType(engine::GameObject* target) {
    return target->GetOrAddComponent<T>();
  }
  // Destroyed at the end of the frame.
  static void Destroy(engine::Object* obj) { engine::Destroy(obj); }
};
