/*
 * Counts the purchases awaiting an answer per product id and remembers the order ids already
 * granted, in one OpenPurchases service of the current engine. Open raises a product's count;
 * TakeSuccess and TakeFailure lower it and drop the entry at zero, so a count kept in the map is
 * at least one.
 */
#include "Runtime/PurchaseLedger.h"

#include <set>
#include <unordered_map>

#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace Kovrin {

namespace {

struct OpenPurchases {
  std::unordered_map<std::string, int> open;  // product id -> purchases asked for and not answered
  std::set<std::string> grantedOrders;
};

OpenPurchases& S() { return engine::Engine::Current()->Service<OpenPurchases>(); }

}  // namespace

void PurchaseLedger::Open(const std::string& productId) { ++S().open[productId]; }

bool PurchaseLedger::TakeSuccess(const std::string& productId, const std::string& orderId) {
  OpenPurchases& s = S();
  auto it = s.open.find(productId);
  if (it == s.open.end()) {
    engine::Log::Error("pay: refused a success for " + productId + " (order " + orderId +
                       "): no purchase of it is open");
    return false;
  }
  // This runs after the open check, so an order refused for lack of an open purchase is not
  // recorded as granted. An empty order id skips the duplicate check. With two purchases open,
  // order "A" leaves one; "A" again is refused and still leaves one.
  if (!orderId.empty() && !s.grantedOrders.insert(orderId).second) {
    engine::Log::Error("pay: refused a second success of order " + orderId + " for " + productId);
    return false;
  }
  if (--it->second <= 0) s.open.erase(it);
  return true;
}

void PurchaseLedger::TakeFailure(const std::string& productId) {
  OpenPurchases& s = S();
  auto it = s.open.find(productId);
  if (it != s.open.end() && --it->second <= 0) s.open.erase(it);
}

int PurchaseLedger::OpenCount(const std::string& productId) {
  auto& open = S().open;
  auto it = open.find(productId);
  return it == open.end() ? 0 : it->second;
}

}  // namespace Kovrin
