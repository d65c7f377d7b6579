/*
 * Shows or hides an item through its whole object and passes items to and from a list's pool.
 */
#include "UIList/UIComponent.h"

#include "UIList/UIList.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

void UIComponent::SetVisible(bool v) { gameObject()->SetActive(v); }

void UIComponent::RecycleToPool(UIList* listPool) {
  if (listPool) listPool->RecycleToPool(this);
}

// A pooled item comes back as it was left: parent applies only to a new instance, and OnInit is
// not called here.
UIComponent* UIComponent::Take(const std::string& obj, engine::Transform* parent, UIList* uiList) {
  if (uiList && !uiList->uiComponents.empty()) {
    UIComponent* c = uiList->uiComponents.front();
    uiList->uiComponents.erase(uiList->uiComponents.begin());
    return c;
  }
  engine::GameObject* go = engine::Templates::Instantiate(obj, parent);
  return go ? go->GetComponent<UIComponent>() : nullptr;
}
