#pragma once
#include <optional>
#include <string>

namespace Kovrin {

// The shop's display price of a store product id: the store's price text when the store reported
// one for it, else "$" and the last ";" field of the shop row's pack_tag ("" when blank). Nothing
// when no shop row (PayConfig) sells that product id.
std::optional<std::string> ShopDisplayPrice(const std::string& productId);

}  // namespace Kovrin
