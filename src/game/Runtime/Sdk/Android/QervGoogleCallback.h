/*
 * Declares the component that stands between the host's text messages and the channel's code. It
 * holds one function per kind of result, filled in together by Initialize, and OnHostMessage
 * routes a message name to the method that reads it and calls that function. An empty function is
 * allowed and means the result is dropped after logging.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Lib/Qerv/QervResults.h"
#include "engine/core/component.h"
#include "engine/host/host_message.h"

namespace Kovrin {

// Receives the host application's messages on the object "(velsdk_callback)", reads their JSON
// and hands each record to the channel's handler. Reading failures are logged, never raised.
class QervGoogleCallback : public engine::Component, public engine::HostMessageReceiver {
 public:
  // QervGoogleSdk::OnCreate gives the game object this name, and the host must address its
  // messages to the same one.
  static constexpr const char* kObjectName = "(velsdk_callback)";

  // An empty optional stands for a login that failed or could not be read.
  std::function<void(const std::optional<QervLoginResult>&)> loginResult;
  std::function<void(const std::optional<QervLoginResult>&)> loginGoogleResult;  // never set
  std::function<void(const QervPayResult&)> payResult;
  std::function<void(const QervAdResult&)> adResult;
  std::function<void(const QervSnapshotResult&)> snapshotResult;
  std::function<void(const std::string&)> remoteConfigResult;
  std::function<void(const std::string&)> onInoutResult;
  std::function<void(bool)> reqProductInfoResult;
  std::function<void(bool)> reqSubStateResult;
  std::function<void(const std::string&, const std::string&)> requestAssetDeliveryResult;

  // Two pairs of neighbours share a type: remoteConfig and onInout take a text, reqProductInfo and
  // reqSubState a bool. Swapping arguments of the same type still compiles, so keep the order.
  void Initialize(std::function<void(const std::optional<QervLoginResult>&)> login,
                  std::function<void(const QervPayResult&)> pay, std::function<void(const QervAdResult&)> ad,
                  std::function<void(const QervSnapshotResult&)> snapshot,
                  std::function<void(const std::string&)> remoteConfig, std::function<void(bool)> reqProductInfo,
                  std::function<void(bool)> reqSubState,
                  std::function<void(const std::string&, const std::string&)> requestAssetDelivery,
                  std::function<void(const std::string&)> onInout);

  // The nine messages.
  void OnLoginSuc(const std::string& json);
  void OnPaySuc(const std::string& json);
  void OnAdResult(const std::string& json);
  void OnSnapshotResult(const std::string& json);
  void OnRemoteResult(const std::string& text);
  void OnSubResult(const std::string& text);
  void OnProductResult(const std::string& text);
  void OnPadResult(const std::string& json);
  void OnInOutResult(const std::string& text);

  // Answers false for a name outside the known messages, in which case nothing is called or
  // logged.
  bool OnHostMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace Kovrin
