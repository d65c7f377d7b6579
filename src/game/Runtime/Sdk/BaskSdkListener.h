#pragma once
#include <memory>
#include <string>

#include "Runtime/Sdk/Interface/IOnPayResult.h"

namespace Kovrin {

// The purchase result of a payment handler that wants the token too.
struct PayResult {
  bool success = false;
  std::string productId, orderId, token, failedCode, failedMsg;
};

// Base of payment handlers that take a whole PayResult; the five-argument form only logs.
class PayResultListener : public IOnPayResult {
 public:
  void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                   const std::string& failedCode, const std::string& failedMsg) override;
  virtual void OnPayResult(const PayResult& result) = 0;
};

// Holds the game's result handlers ("Bask", as the SDK spells it).
class BaskSdkListener {
 public:
  BaskSdkListener(std::shared_ptr<IOnPayResult> payResult, std::shared_ptr<IOnGiftResult> giftResult)
      : payResult(std::move(payResult)), giftResult(std::move(giftResult)) {}

  void InvokeOnPayResult(bool success, const std::string& productId, const std::string& orderId,
                         const std::string& token, const std::string& code, const std::string& msg);
  void InvokeOnGiftResult(bool success, int count, const std::string& productName);

  std::shared_ptr<IOnPayResult> payResult;
  std::shared_ptr<IOnGiftResult> giftResult;
};

}  // namespace Kovrin
