#pragma once

class UIComponent;
class UIList;

// One slot of a recycled list: its item component and the index it shows (-1 when free).
struct UIListElement {
  UIComponent* Com = nullptr;
  int Index = -1;
  bool IsRenderer = false;

  void OpenRender(int index);
  void CloseRender();
  void Recycle(UIList* list);
};
