#include "Runtime/ShopPrice.h"

namespace Kovrin {

std::optional<std::string> ShopDisplayPrice(const std::string& productId) {
  (void)productId;
  return std::nullopt;
}

}  // namespace Kovrin
