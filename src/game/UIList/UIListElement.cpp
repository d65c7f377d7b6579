/*
 * Switches a slot between free and shown. Repeated calls do nothing, so a shown slot must be
 * closed before it can take another index.
 */
#include "UIList/UIListElement.h"

#include "UIList/UIComponent.h"
#include "UIList/UIList.h"

void UIListElement::OpenRender(int index) {
  if (IsRenderer) return;
  Index = index;
  IsRenderer = true;
  if (Com) Com->SetVisible(true);
}

void UIListElement::CloseRender() {
  if (!IsRenderer) return;
  Index = -1;
  IsRenderer = false;
  if (Com) Com->SetVisible(false);
}

void UIListElement::Recycle(UIList* list) {
  if (list && Com) list->RecycleToPool(Com);
  Index = -1;
  Com = nullptr;
}
