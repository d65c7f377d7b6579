#pragma once
#include <optional>
#include <string>

namespace Kovrin {

// The shop's display price of a store product id, or nothing when the shop does not know the id.
std::optional<std::string> ShopDisplayPrice(const std::string& productId);

}  // namespace Kovrin
