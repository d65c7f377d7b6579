/*
 * Makes an icon's game object clickable: Init stores the id and order and registers the click,
 * which passes both, in that sequence, to the item details view.
 */
#include "View/Shop/ShopItemIconClick.h"

#include <memory>

#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "View/Item/ItemDetailsView.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

void ShopItemIconClick::Init(int itemID, int order) {
  ID = itemID;
  Order = order;
  auto* button = gameObject()->GetOrAddComponent<UIButton>();
  if (auto* img = gameObject()->GetComponent<engine::Image>()) img->raycastTarget = true;
  button->AddClick([this] { OnClickIcon(); });
}

void ShopItemIconClick::OnClickIcon() {
  ViewManager::OpenView(ItemDetailsView::kPath, std::make_shared<IntArrayArg>(std::vector<int>{ID, Order}));
}
