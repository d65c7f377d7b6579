#include "Runtime/Sdk/Android/QervGoogleCallback.h"

#include <exception>

#include "Runtime/Sdk/JsonObject/VoJson.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"

namespace Kovrin {

void QervGoogleCallback::Initialize(std::function<void(const std::optional<QervLoginResult>&)> login,
                                    std::function<void(const QervPayResult&)> pay,
                                    std::function<void(const QervAdResult&)> ad,
                                    std::function<void(const QervSnapshotResult&)> snapshot,
                                    std::function<void(const std::string&)> remoteConfig,
                                    std::function<void(bool)> reqProductInfo, std::function<void(bool)> reqSubState,
                                    std::function<void(const std::string&, const std::string&)> requestAssetDelivery,
                                    std::function<void(const std::string&)> onInout) {
  loginResult = std::move(login);
  payResult = std::move(pay);
  adResult = std::move(ad);
  snapshotResult = std::move(snapshot);
  remoteConfigResult = std::move(remoteConfig);
  reqProductInfoResult = std::move(reqProductInfo);
  reqSubStateResult = std::move(reqSubState);
  requestAssetDeliveryResult = std::move(requestAssetDelivery);
  onInoutResult = std::move(onInout);
}

void QervGoogleCallback::OnLoginSuc(const std::string& json) {
  KovrinSdk::Log("OnLoginSuc " + json);
  std::optional<QervLoginResult> record;
  if (json.empty()) {
    engine::Log::Error("OnLoginSuc: empty login result");
  } else {
    try {
      record = ParseQervLoginResult(json);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("OnLoginSuc: ") + e.what());
    }
  }
  if (loginResult) loginResult(record);
}

void QervGoogleCallback::OnPaySuc(const std::string& json) {
  KovrinSdk::Log("OnPaySuc " + json);
  QervPayResult r;
  try {
    r = ParseQervPayResult(json);
  } catch (const std::exception& e) {
    KovrinSdk::Log(std::string("OnPaySuc  error :") + e.what());
    return;
  }
  if (payResult) payResult(r);
}

void QervGoogleCallback::OnAdResult(const std::string& json) {
  KovrinSdk::Log("OnAdResult " + json);
  QervAdResult r;
  try {
    r = ParseQervAdResult(json);
  } catch (const std::exception& e) {
    KovrinSdk::Log(std::string("OnAdResult  error :") + e.what());
    return;
  }
  if (adResult) adResult(r);
}

void QervGoogleCallback::OnSnapshotResult(const std::string& json) {
  KovrinSdk::Log("OnSnapshotResult " + json);
  QervSnapshotResult r;
  try {
    r = ParseQervSnapshotResult(json);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("OnSnapshotResult: ") + e.what());
    KovrinSdk::Log(std::string("OnSnapshotResult error: ") + e.what());
    return;
  }
  if (snapshotResult) snapshotResult(r);
}

void QervGoogleCallback::OnRemoteResult(const std::string& text) {
  KovrinSdk::Log("OnRemoteResult " + text);
  if (remoteConfigResult) remoteConfigResult(text);
}

void QervGoogleCallback::OnSubResult(const std::string& text) {
  KovrinSdk::Log("OnSubResult json: " + text);
  if (reqSubStateResult) reqSubStateResult(VoJson::Lower(text) == "true");
}

void QervGoogleCallback::OnProductResult(const std::string& text) {
  KovrinSdk::Log("OnProductResult json: " + text);
  if (reqProductInfoResult) reqProductInfoResult(VoJson::Lower(text) == "true");
}

void QervGoogleCallback::OnPadResult(const std::string& json) {
  KovrinSdk::Log("OnPadResult json: " + json);
  std::pair<OptText, OptText> r;
  try {
    r = ParseQervPadResult(json);
  } catch (const std::exception& e) {
    KovrinSdk::Log(std::string("OnPadResult error: ") + e.what());
    return;
  }
  if (requestAssetDeliveryResult) requestAssetDeliveryResult(r.first.value_or(""), r.second.value_or(""));
}

void QervGoogleCallback::OnInOutResult(const std::string& text) {
  KovrinSdk::Log("OnInOutResult ext: " + text);
  try {
    if (onInoutResult) onInoutResult(text);
  } catch (const std::exception& e) {
    KovrinSdk::Log(std::string("OnInOutResult error: ") + e.what());
  }
}

bool QervGoogleCallback::OnHostMessage(const std::string& method, const std::string& argument) {
  using Handler = void (QervGoogleCallback::*)(const std::string&);
  static const std::pair<const char*, Handler> kMessages[] = {
      {"OnLoginSuc", &QervGoogleCallback::OnLoginSuc},
      {"OnPaySuc", &QervGoogleCallback::OnPaySuc},
      {"OnAdResult", &QervGoogleCallback::OnAdResult},
      {"OnSnapshotResult", &QervGoogleCallback::OnSnapshotResult},
      {"OnRemoteResult", &QervGoogleCallback::OnRemoteResult},
      {"OnSubResult", &QervGoogleCallback::OnSubResult},
      {"OnProductResult", &QervGoogleCallback::OnProductResult},
      {"OnPadResult", &QervGoogleCallback::OnPadResult},
      {"OnInOutResult", &QervGoogleCallback::OnInOutResult},
  };
  for (auto& [name, fn] : kMessages)
    if (method == name) {
      (this->*fn)(argument);
      return true;
    }
  return false;
}

}  // namespace Kovrin
