/*
 * Turns the host's named text messages into typed calls on the handlers given to Initialize.
 * OnHostMessage picks the method by name; that method logs the text, parses it where it is JSON,
 * checks the fields it cannot do without and calls its handler if one is set. An unreadable
 * message is dropped with an error in the log, except for a login, where the handler still runs
 * with an empty record. Initialize has to come before the first message, because a message that
 * finds no handler is lost.
 */
#include "Runtime/Sdk/Android/QervGoogleCallback.h"

#include <exception>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "Runtime/Sdk/JsonObject/VoJson.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Runtime/Sdk/LogRedaction.h"
#include "engine/device/log.h"

namespace Kovrin {

namespace {

// A message that cannot be read is refused with an error in the log whatever the SDK log mode; the
// reason is clipped and its secrets are masked, since it quotes the message.
void Refuse(const char* message, const std::exception& e) {
  constexpr size_t kMaxReason = 300;
  // Masking comes before clipping, so the cut cannot shorten a secret into something the masking
  // no longer recognises. The clipped reason is at most 303 bytes: 300 and the three dots.
  std::string reason = RedactSecrets(e.what());
  if (reason.size() > kMaxReason) reason = reason.substr(0, kMaxReason) + "...";
  engine::Log::Error(std::string(message) + ": refused: " + reason);
}

// Refuses a message (already read as a JSON object) that lacks one of `fields` or holds it as a list
// or an object; true when every field is there as a single value.
bool HasFields(const char* message, const std::string& json, std::initializer_list<const char*> fields) {
  // The text is parsed a second time because the typed record does not show whether a field was
  // absent. Parsing without exceptions gives a non-object for bad text, and every field then
  // counts as missing.
  auto j = nlohmann::json::parse(json, nullptr, false);
  for (const char* f : fields) {
    auto it = j.is_object() ? j.find(f) : j.end();
    // A null counts as missing. {"state":null} is refused as no "state", {"state":[1]} as not a
    // single value, while {"state":""} passes, since only the kind of value is checked.
    if (it != j.end() && !it->is_null() && !it->is_structured()) continue;
    engine::Log::Error(std::string(message) + ": refused: " +
                       (it == j.end() || it->is_null() ? "no \"" + std::string(f) + "\""
                                                       : "\"" + std::string(f) + "\" is not a single value"));
    return false;
  }
  return true;
}

}  // namespace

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
  // The record stays empty when the text is empty or unreadable, and the handler is called all the
  // same. QervGoogleSdk::OnLoginResult reads an empty record as a failed login, so a waiting
  // caller gets its failure callback instead of no answer.
  std::optional<QervLoginResult> record;
  if (json.empty()) {
    engine::Log::Error("OnLoginSuc: empty login result");
  } else {
    try {
      record = ParseQervLoginResult(json);
    } catch (const std::exception& e) {
      Refuse("OnLoginSuc", e);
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
    Refuse("OnPaySuc", e);
    // Unlike a login, an unreadable payment result ends here and the pay handler is not told.
    return;
  }
  // A purchase must say how it ended, and a completed one which product it was.
  if (!HasFields("OnPaySuc", json, {"state"}) || (r.state && !HasFields("OnPaySuc", json, {"productId"}))) return;
  if (payResult) payResult(r);
}

void QervGoogleCallback::OnAdResult(const std::string& json) {
  KovrinSdk::Log("OnAdResult " + json);
  QervAdResult r;
  try {
    r = ParseQervAdResult(json);
  } catch (const std::exception& e) {
    Refuse("OnAdResult", e);
    return;
  }
  // Both fields must be present, but their values are not compared with any known list here.
  if (!HasFields("OnAdResult", json, {"adType", "eventType"})) return;
  if (adResult) adResult(r);
}

void QervGoogleCallback::OnSnapshotResult(const std::string& json) {
  KovrinSdk::Log("OnSnapshotResult " + json);
  QervSnapshotResult r;
  try {
    r = ParseQervSnapshotResult(json);
  } catch (const std::exception& e) {
    Refuse("OnSnapshotResult", e);
    return;
  }
  // No field check is made here: type and code may be missing, and QervGoogleSdk::OnSnapshotResult
  // turns a missing code into a failed result and only logs a missing type.
  if (snapshotResult) snapshotResult(r);
}

void QervGoogleCallback::OnRemoteResult(const std::string& text) {
  KovrinSdk::Log("OnRemoteResult " + text);
  // The text is handed on unread; whoever asked for the configuration has to parse it.
  if (remoteConfigResult) remoteConfigResult(text);
}

void QervGoogleCallback::OnSubResult(const std::string& text) {
  KovrinSdk::Log("OnSubResult json: " + text);
  // Anything that is not "true" after VoJson::Lower, an empty text included, counts as false.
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
    Refuse("OnPadResult", e);
    return;
  }
  if (!HasFields("OnPadResult", json, {"code"})) return;
  // Only the code is required. A missing second value reaches the handler as an empty string, so
  // the handler cannot tell absent from empty.
  if (requestAssetDeliveryResult) requestAssetDeliveryResult(r.first.value_or(""), r.second.value_or(""));
}

void QervGoogleCallback::OnInOutResult(const std::string& text) {
  KovrinSdk::Log("OnInOutResult ext: " + text);
  try {
    // Nothing is parsed here, so the try covers the handler itself: a std::exception thrown by the
    // registered callback is logged and does not reach the host's dispatch.
    if (onInoutResult) onInoutResult(text);
  } catch (const std::exception& e) {
    Refuse("OnInOutResult", e);
  }
}

bool QervGoogleCallback::OnHostMessage(const std::string& method, const std::string& argument) {
  using Handler = void (QervGoogleCallback::*)(const std::string&);
  // A new message needs an entry here as well as its method; without the entry OnHostMessage
  // answers false for it.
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
  // Names are compared exactly, case included.
  for (auto& [name, fn] : kMessages)
    if (method == name) {
      (this->*fn)(argument);
      // True means the name was known, not that the content was accepted: a refused message also
      // answers true.
      return true;
    }
  return false;
}

}  // namespace Kovrin
