#pragma once
#include "Runtime/Sdk/BaseSdk.h"

namespace Kovrin {

// The fallback when the configured channel has no binding: start-up and logins succeed locally,
// everything else keeps the base's default answers.
class DemoSdk : public BaseSdk {
 public:
  void OnCreate() override;
  void InitSdk(Action success, Action fail) override;
  void LoginGoogle(ActionOf<std::string, std::string> success, Action fail) override;
  void Login(Action success, Action fail) override;
};

}  // namespace Kovrin
