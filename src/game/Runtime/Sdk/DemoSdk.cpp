/*
 * Answers start-up and logins at once: success runs inside the call, and the fail parameter stays
 * unnamed because no path uses it.
 */
#include "Runtime/Sdk/DemoSdk.h"

#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/settings.h"

namespace Kovrin {

// Empty, but needed because the base declares it pure.
void DemoSdk::OnCreate() {}

void DemoSdk::InitSdk(Action success, Action) {
  KovrinSdk::Log("[DEMO_SDK] InitSdk 直接成功");
  // The test lets a caller pass an empty callback.
  if (success) success();
}

void DemoSdk::LoginGoogle(ActionOf<std::string, std::string> success, Action) {
  KovrinSdk::Log("[DEMO_SDK] Login 直接成功");
  // The local identity is configuration, not code.
  std::string userId = engine::Settings::GetString("sdk.demoLoginUserId", "12345353w4");
  std::string userName = engine::Settings::GetString("sdk.demoLoginUserName", "sufjbsjf");
  if (success) success(userId, userName);
}

void DemoSdk::Login(Action success, Action) {
  KovrinSdk::Log("[DEMO_SDK] Login 直接成功");
  if (success) success();
}

}  // namespace Kovrin
