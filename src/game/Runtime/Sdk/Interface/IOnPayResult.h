#pragma once
#include <string>

namespace Kovrin {

// The game's payment result handler.
class IOnPayResult {
 public:
  virtual ~IOnPayResult() = default;
  virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                           const std::string& failedCode, const std::string& failedMsg) = 0;
};

// The game's gift-code result handler.
class IOnGiftResult {
 public:
  virtual ~IOnGiftResult() = default;
  virtual void OnGiftResult(bool success, int count, const std::string& productName) = 0;
};

}  // namespace Kovrin
