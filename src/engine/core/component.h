#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Coroutine;
struct RoutineHandle;

// A piece of behaviour on a GameObject. The lifecycle follows the engines the game was written for:
// Awake when the object is first active, OnEnable/OnDisable as the component's effective activity
// changes, Start once before its first Update, Update and LateUpdate every frame while active, and
// OnDestroy when the component or its object is destroyed.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  RectTransform* rectTransform() const;
  const std::string& GetName() const override;

  // Components that never run behaviour (transforms, graphics) return false so the frame skips them.
  virtual bool IsBehaviour() const { return true; }
  // A UI component (a UIBehaviour), set while it lives: the UI's per-frame walks test it without a cast.
  bool IsUI() const { return ui_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // enabled and the object active in the hierarchy
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines run on this component and stop when it is disabled or its object deactivated/destroyed.
  RoutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class UIBehaviour;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool liveEnabled_ = false;  // OnEnable has run and OnDisable has not
  bool pendingDestroy_ = false;
  bool destroyCalled_ = false;
  bool ui_ = false;
};

}  // namespace engine
