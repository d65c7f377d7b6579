/*
 * Passes payment and gift outcomes from a channel to the game's handlers, giving a payment handler
 * the fullest form it accepts.
 */
#include "Runtime/Sdk/BaskSdkListener.h"

#include "engine/device/log.h"

namespace Kovrin {

void PayResultListener::OnPayResult(bool, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
  engine::Log::Info("PayResultListener OnPayResult旧接口空实现");
}

void BaskSdkListener::InvokeOnPayResult(bool success, const std::string& productId, const std::string& orderId,
                                        const std::string& token, const std::string& code, const std::string& msg) {
  // Without a handler the result is dropped silently.
  if (!payResult) return;
  // Must come before the plain call: on a PayResultListener the five-argument form only logs, so
  // the purchase would be lost.
  if (auto* l = dynamic_cast<PayResultListener*>(payResult.get())) {
    l->OnPayResult(PayResult{success, productId, orderId, token, code, msg});
    return;
  }
  // This form has no place for the token.
  payResult->OnPayResult(success, productId, orderId, code, msg);
}

void BaskSdkListener::InvokeOnGiftResult(bool success, int count, const std::string& productName) {
  if (giftResult) giftResult->OnGiftResult(success, count, productName);
}

}  // namespace Kovrin
