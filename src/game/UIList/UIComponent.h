#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Transform;
}
class UIList;

// The base of a recycled list's items: the list binds an item to an index and the item fetches its
// data from its own view.
class UIComponent : public engine::Component {
 public:
  virtual void SetVisible(bool v);
  // Once, when the item object is made.
  virtual void OnInit() {}
  // Binds the item to an index.
  virtual void SetData(int index) {}

  void RecycleToPool(UIList* listPool);
  // The list's first pooled component, or a new instance of the template `obj` under parent.
  template <class T>
  static T* CreateInstance(const std::string& obj, engine::Transform* parent, UIList* uiList);

 protected:
  static UIComponent* Take(const std::string& obj, engine::Transform* parent, UIList* uiList);
};

template <class T>
T* UIComponent::CreateInstance(const std::string& obj, engine::Transform* parent, UIList* uiList) {
  return dynamic_cast<T*>(Take(obj, parent, uiList));
}
