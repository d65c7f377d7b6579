#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/java_host.h"

namespace engine {

class JavaBridge;

// A stand-in for the Android host application, for desktop runs and tests. It has the engine's
// player class (static "currentActivity"), the host activity and the ad bridge singleton, records
// every call, answers by script with callback messages to "(velsdk_callback)" sent through the
// bridge (so they arrive between frames), and can make its messages late, doubled or lost.
class SimulatedHost : public JavaHost {
 public:
  static constexpr const char* kActivityClass = "quill.host.HostActivity";
  static constexpr const char* kAdBridgeClass = "quill.host.AdBridge";
  static constexpr const char* kCallbackObject = "(velsdk_callback)";

  explicit SimulatedHost(JavaBridge& bridge);
  // The setting "host.application" = "simulated" installs it as the bridge's host on first use.
  static bool SelectedBySettings();

  // One recorded call. `payload` is the single text argument of a one-text call (the JSON the
  // wire methods carry), otherwise the JSON array of the arguments ("[]" for none).
  struct HostCall {
    std::string object;  // "activity", "adBridge", a class name for static calls
    std::string method;
    JavaArgs args;
    std::string payload;
    int64_t frame;
  };
  const std::vector<HostCall>& calls() const { return calls_; }
  std::vector<HostCall> CallsTo(const std::string& method) const;
  int CountCalls(const std::string& method) const;
  void ClearCalls() { calls_.clear(); }

  enum class AdOutcome {
    Rewarded,  // show, reward (reward kinds only), close
    Closed,    // show, close
    Failed,    // "onAdFailed"
    Silent,    // no message
  };

  struct Script {
    // "login" answers "OnLoginSuc" with this identity, or with "" when the login fails.
    bool loginSucceeds = true;
    std::string userId = "sim-player-1";
    std::string userName = "Simulated Player";
    std::string userToken = "sim-login-token";
    std::string userPic;
    // "reqRemoteConfig" answers "OnRemoteResult" with this text (nothing when not answering).
    bool answerRemoteConfig = true;
    std::string remoteConfig = "{}";
    // "pay" answers "OnPaySuc".
    bool paySucceeds = true;
    std::string payFailCode = "6";
    std::string payFailMsg = "purchase cancelled";
    // "reqProductInfo" / "getProductInfo", "reqSubStatus" / "getAllSubInfo".
    bool productsOk = true;
    std::string productsJson = "[]";
    bool subscriptionsOk = true;
    std::string subscriptionsJson = "{}";
    // Ad flags and what a show does.
    bool rewardReady = true, intersReady = true, nativeReady = true;
    bool templateReady = false, patchReady = false, rewardIntersReady = false;
    AdOutcome rewardOutcome = AdOutcome::Rewarded;
    AdOutcome intersOutcome = AdOutcome::Closed;
    AdOutcome nativeOutcome = AdOutcome::Closed;
    AdOutcome rewardIntersOutcome = AdOutcome::Rewarded;
    // Device and services.
    std::string networkType = "WIFI";
    std::string country = "US";
    bool euRegion = false;
    bool pushPermission = true;
    std::string deviceInfoJson =
        R"({"gaid":"sim-gaid","availRuntimeMemory":512.0,"systemRuntimeMemory":"4096","gameVersion":"1.0.0",)"
        R"("gameCode":1,"gamePackage":"quill.sim","gameSHA1":"","country":"US"})";
    std::string crossListJson = "[]";
    std::string updateInfo;
  };
  Script& script() { return script_; }

  // Replaces the built-in answer of a method.
  using Handler = std::function<JavaReturn(const HostCall&)>;
  void OnCall(const std::string& method, Handler handler) { handlers_[method] = std::move(handler); }
  // Makes a method fail as a throwing Java call does.
  void FailMethod(const std::string& method, std::string error = "simulated Java failure");

  // Faults on the next messages of a method ("OnPaySuc", "OnAdResult", ...), optionally only those
  // whose argument contains a text.
  enum class FaultKind { Late, Duplicate, Missing };
  struct Fault {
    FaultKind kind = FaultKind::Missing;
    int frames = 0;  // Late: extra frames
    int times = 1;   // how many messages it hits; -1 for all
    std::string argumentContains;
  };
  void InjectFault(const std::string& messageMethod, Fault fault);

  // Sends a callback message as the host does (faults apply).
  void Send(const std::string& method, const std::string& argument);
  // The app came back from the background: "OnInOutResult".
  void SendInOut(const std::string& text) { Send("OnInOutResult", text); }
  // A pack the host can deliver: its folder (the host's storage of the pack).
  void AddAssetPack(const std::string& packName, const std::string& folder) { packs_[packName] = folder; }
  // Saved game of the games services.
  const std::string& snapshot() const { return snapshot_; }

  // JavaHost
  bool HasClass(const std::string& className) const override;
  JavaReturn GetStatic(const std::string& className, const std::string& field) override;
  JavaReturn CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) override;
  JavaReturn Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) override;
  JavaReturn GetField(const JavaObjectRef& object, const std::string& field) override;

 private:
  HostCall& Record(const std::string& object, const std::string& method, const JavaArgs& args);
  JavaReturn Answer(const HostCall& call);
  JavaReturn ActivityMethod(const HostCall& call);
  JavaReturn AdBridgeMethod(const HostCall& call);
  void SendAd(const std::string& adType, const std::string& scene, AdOutcome outcome, bool rewardKind);
  std::string Arg(const HostCall& call, size_t i) const;

  JavaBridge& bridge_;
  Script script_;
  std::vector<HostCall> calls_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, std::string> failures_;
  std::vector<std::pair<std::string, Fault>> faults_;
  std::map<std::string, std::string> packs_;
  std::string snapshot_;
  int orders_ = 0;
};

}  // namespace engine
