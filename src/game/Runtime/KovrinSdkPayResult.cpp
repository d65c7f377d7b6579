#include "Runtime/KovrinSdkPayResult.h"

#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Event/EventManager.h"
#include "Runtime/PurchaseLedger.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Runtime/ShopPrice.h"
#include "engine/device/log.h"

namespace Kovrin {

void KovrinSdkPayResult::OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                                     const std::string& failedCode, const std::string& failedMsg) {
  if (!success) {
    engine::Log::Info("支付失败，productId=" + productId + "，failedCode=" + failedCode + "，failedMsg=" + failedMsg);
    PurchaseLedger::TakeFailure(productId);
    return;
  }
  // Only a success that answers a purchase asked for grants; the ledger logs the rest.
  if (!PurchaseLedger::TakeSuccess(productId, orderId)) return;
  EventManager::Dispatch("pay_success" + productId, std::make_shared<StringArg>(orderId));
  // The shop may not know the product (a store-side product the table lacks): no price to report.
  if (auto price = ShopDisplayPrice(productId)) {
    SdkHelper::Track("in_app_product",
                     {SdkValue("pro_id"), SdkValue(productId), SdkValue("pro_pric"), SdkValue(*price),
                      SdkValue("scence"), SdkValue("商城"), SdkValue("user_id"),
                      SdkValue(KovrinSdk::Instance()->GetDeviceUniqueID()), SdkValue("order_id"), SdkValue(orderId)});
  } else {
    engine::Log::Error("in_app_product not sent: the shop does not know product id " + productId);
  }
  engine::Log::Info("支付成功：" + productId);
}

void KovrinSdkGiftResult::OnGiftResult(bool success, int count, const std::string& productName) {
  engine::Log::Info(std::string("gift result: ") + (success ? "success" : "failure") +
                    " count=" + std::to_string(count) + " product=" + productName);
}

}  // namespace Kovrin
