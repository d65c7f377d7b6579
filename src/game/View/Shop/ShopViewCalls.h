#pragma once
#include "AdditionalFunctions/LiveView.h"

// What the shop view asks of the navigation bar while it exists: the bar implements this beside
// UIView and registers itself when it is created (LiveView<IShopTabBar>::Set(this)).
class IShopTabBar {
 public:
  virtual ~IShopTabBar() = default;
  // NavigationView.OnClickShopUp: marks the shop tab as selected.
  virtual void OnClickShopUp(bool selected) = 0;
};
