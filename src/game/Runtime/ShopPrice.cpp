/*
 * Picks the text to show as a product's price from three sources, tried in order. A started shop
 * that knows the product answers first, then the store's price cached by the SDK, then the config
 * row. The row must exist before the store is asked, so a store price alone yields nothing.
 */
#include "Runtime/ShopPrice.h"

#include "Config/PayConfig.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "View/Shop/ShopManager.h"

namespace Kovrin {

namespace {
// The store price the channel has reported for a product, if any.
std::optional<std::string> StorePrice(const std::string& productId) {
  if (!KovrinSdk::HasInstance()) return std::nullopt;
  // The cast gives null for any other SDK type, which sends the caller on to the config price.
  auto qerv = std::dynamic_pointer_cast<QervGoogleSdk>(KovrinSdk::Instance()->sdk);
  if (!qerv || !qerv->cacheProducts) return std::nullopt;
  for (auto& p : *qerv->cacheProducts)
    if (p.id == productId && !p.price.empty()) return p.price;
  return std::nullopt;
}
}  // namespace

std::optional<std::string> ShopDisplayPrice(const std::string& productId) {
  // The shop model prices its rows once it has started.
  if (ShopManager::inst && ShopManager::inst->GIdToConfigId.count(productId))
    return ShopManager::inst->GetPriceByConfigID(ShopManager::inst->GetConfigId(productId));
  const PayConfig* row = nullptr;
  for (auto& r : PayConfig::GetAllConfigs())
    if (r.product_id == productId) {
      row = &r;
      break;
    }
  if (!row || productId.empty()) return std::nullopt;
  if (auto store = StorePrice(productId)) return store;
  if (row->pack_tag.find_first_not_of(" \t") == std::string::npos) return std::string();
  // For "a;b;4.99" the last ';' is at index 3, so the text from index 4 gives "$4.99"; without a
  // ';' the whole tag is used.
  return "$" + row->pack_tag.substr(
                   row->pack_tag.find_last_of(';') == std::string::npos ? 0 : row->pack_tag.find_last_of(';') + 1);
}

}  // namespace Kovrin
