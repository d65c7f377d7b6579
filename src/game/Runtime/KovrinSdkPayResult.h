#pragma once
#include "Runtime/Sdk/Interface/IOnPayResult.h"
#include "Runtime/Sdk/SdkClass.h"

namespace Kovrin {

// The game's payment handler: a successful purchase that answers a purchase asked for
// (PurchaseLedger) is announced as "pay_success" + product id, with the order id as a StringArg, and
// reported as "in_app_product"; a failure, or a success nobody asked for, is logged.
class KovrinSdkPayResult : public SdkClass, public IOnPayResult {
 public:
  void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                   const std::string& failedCode, const std::string& failedMsg) override;
};

// The game's gift-code handler; nothing in the game redeems gift codes, so the result is logged.
class KovrinSdkGiftResult : public SdkClass, public IOnGiftResult {
 public:
  void OnGiftResult(bool success, int count, const std::string& productName) override;
};

}  // namespace Kovrin
