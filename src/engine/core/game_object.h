#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class RectTransform;

class GameObject : public Object {
 public:
  // Creates an active object under `parent` (a scene root when null). `ui` gives it a RectTransform.
  static GameObject* Create(std::string name, Transform* parent = nullptr, bool ui = true);
  // First active object with this name anywhere in the scene, or null.
  static GameObject* Find(const std::string& name);

  ~GameObject() override;

  const std::string& GetName() const override { return name_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  std::string tag;
  int layer = 0;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, bool ui);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActivity(bool parentActive);
  void ApplyComponentActivity(Component* c);

  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
};

// Destroy at the end of the current frame (object or component). Null is ignored.
void Destroy(Object* obj);
// Destroy now; for tests and set-up code.
void DestroyImmediate(Object* obj);

}  // namespace engine

#include "engine/core/game_object_impl.h"
