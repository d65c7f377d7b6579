#pragma once
#include "engine/core/component.h"

// An item icon that opens the item details view with its id and order.
class ShopItemIconClick : public engine::Component {
 public:
  int ID = 0;
  int Order = 0;
  void Init(int itemID, int order);
  void OnClickIcon();
};
