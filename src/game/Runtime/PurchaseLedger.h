#pragma once
#include <string>

namespace Kovrin {

// The store purchases asked for through KovrinSdk::Pay and not yet answered. The payment handler
// lets a success through only when it answers an open purchase of the same product and carries an
// order id not granted before, so a cancelled, failed, doubled or unasked-for success grants
// nothing. Per engine, in memory: a purchase left open when the program ends is not granted by a
// later run.
class PurchaseLedger {
 public:
  static void Open(const std::string& productId);
  // A success reported for productId: true (and the purchase closed) when it answers an open
  // purchase; otherwise false and the refusal logged.
  static bool TakeSuccess(const std::string& productId, const std::string& orderId);
  // A failed or cancelled payment closes one open purchase of productId.
  static void TakeFailure(const std::string& productId);
  static int OpenCount(const std::string& productId);
};

}  // namespace Kovrin
