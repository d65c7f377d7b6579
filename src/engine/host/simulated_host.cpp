/*
 * Plays the Java side of an Android host from a script. An instance or static call is recorded
 * first, then answered by a set failure, a replaced handler or the built-in branch for its method
 * name. Answers that a host gives later leave through Send, which applies the injected faults and
 * queues the message on the bridge, so the caller has its return value before the message is
 * delivered. The script, handlers, failures and faults are shared state that can be changed
 * between calls.
 */
#include "engine/host/simulated_host.h"

#include <nlohmann/json.hpp>

#include "engine/device/settings.h"
#include "engine/host/java_bridge.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
using ojson = nlohmann::ordered_json;
// Object ids decide where an instance call goes: Call accepts just these two for recorded calls,
// and Answer picks the ad bridge or the activity by them.
constexpr const char* kActivityId = "activity";
constexpr const char* kAdBridgeId = "adBridge";
constexpr const char* kResourcesClass = "quill.host.Resources";
constexpr const char* kConfigurationClass = "quill.host.Configuration";
constexpr const char* kLocaleClass = "quill.host.Locale";
}  // namespace

SimulatedHost::SimulatedHost(JavaBridge& bridge) : bridge_(bridge) {}

bool SimulatedHost::SelectedBySettings() { return Settings::GetString("host.application") == "simulated"; }

// Returns copies in call order, so the result stays valid after ClearCalls or further recording.
std::vector<SimulatedHost::HostCall> SimulatedHost::CallsTo(const std::string& method) const {
  std::vector<HostCall> out;
  for (auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

int SimulatedHost::CountCalls(const std::string& method) const {
  int n = 0;
  for (auto& c : calls_) n += c.method == method;
  return n;
}

// The key is the method name alone, so the failure hits that name on the activity, on the ad
// bridge and in static calls. It stays set, and a second call for the same name replaces the text.
void SimulatedHost::FailMethod(const std::string& method, std::string error) { failures_[method] = std::move(error); }

// Faults keep their order of injection. Two faults for the same message name are used one after
// the other, because Send applies just the first that matches.
void SimulatedHost::InjectFault(const std::string& messageMethod, Fault fault) {
  faults_.emplace_back(messageMethod, std::move(fault));
}

// Looks up the first matching fault, turns it into a copy count and a delay, then queues the
// message that many times. With a Late fault of frames 3 and times 2, the first two matching
// messages are queued with delay 3 and the third goes out normally.
void SimulatedHost::Send(const std::string& method, const std::string& argument) {
  int delay = 0;
  int copies = 1;
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    auto& [name, f] = *it;
    if (name != method) continue;
    // A message that fails the text filter does not use up the fault; the search goes on to the
    // next one.
    if (!f.argumentContains.empty() && argument.find(f.argumentContains) == std::string::npos) continue;
    if (f.kind == FaultKind::Missing) copies = 0;
    if (f.kind == FaultKind::Duplicate) copies = 2;
    if (f.kind == FaultKind::Late) delay = f.frames;
    // Just a positive count runs down, so -1 stays in force for good. Erasing ends the life of
    // both f and it, so the kind and frames must be read before this and the loop left right
    // after.
    if (f.times > 0 && --f.times == 0) faults_.erase(it);
    break;
  }
  // With zero copies the message is dropped, yet the fault was still counted as used.
  for (int i = 0; i < copies; ++i) bridge_.SendMessage(kCallbackObject, method, argument, delay);
}

// The resources, configuration and locale classes are left out, so CallStatic rejects them; their
// objects are reached through the activity's getResources.
bool SimulatedHost::HasClass(const std::string& className) const {
  return className == kJavaPlayerClass || className == kActivityClass || className == kAdBridgeClass;
}

JavaReturn SimulatedHost::GetStatic(const std::string& className, const std::string& field) {
  if (className == kJavaPlayerClass && field == "currentActivity") return JavaObjectRef{kActivityClass, kActivityId};
  throw JavaException("no static field " + className + "." + field);
}

// One link in the chain that yields the country: getResources on the activity, getConfiguration on
// the result, this field, then getCountry, which returns script_.country.
JavaReturn SimulatedHost::GetField(const JavaObjectRef& object, const std::string& field) {
  if (object.className == kConfigurationClass && field == "locale") return JavaObjectRef{kLocaleClass, "locale"};
  throw JavaException("no field " + object.className + "." + field);
}

// Appends the call and returns a reference into calls_. It holds only until the next call is
// recorded or the list is cleared, since growth may move the elements.
SimulatedHost::HostCall& SimulatedHost::Record(const std::string& object, const std::string& method,
                                               const JavaArgs& args) {
  HostCall c{object, method, args, {}, Engine::Current() ? Engine::Current()->time().frameCount : 0};
  // A lone text is kept as it is, so a JSON argument is not quoted again. Other calls become an
  // array: the arguments "a", 3, true give ["a",3,true], and a single 5 gives [5].
  if (args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
    c.payload = std::get<std::string>(args[0]);
  } else {
    ojson a = ojson::array();
    for (auto& v : args) std::visit([&](const auto& x) { a.push_back(x); }, v);
    c.payload = a.dump();
  }
  calls_.push_back(std::move(c));
  return calls_.back();
}

// An argument that was not passed reads as an empty text instead of throwing.
std::string SimulatedHost::Arg(const HostCall& call, size_t i) const {
  return i < call.args.size() ? JavaArgText(call.args[i]) : std::string();
}

// The order sets the priority: a failure beats a handler, and a handler beats the built-in answer.
// A method given both FailMethod and OnCall therefore throws.
JavaReturn SimulatedHost::Answer(const HostCall& call) {
  if (auto f = failures_.find(call.method); f != failures_.end()) throw JavaException(call.method + ": " + f->second);
  if (auto h = handlers_.find(call.method); h != handlers_.end()) return h->second(call);
  if (call.object == kAdBridgeId) return AdBridgeMethod(call);
  return ActivityMethod(call);
}

JavaReturn SimulatedHost::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  if (!HasClass(className)) throw JavaException("Java class not found: " + className);
  const HostCall& c = Record(className, method, args);
  // Answered before failures and handlers are looked up, so neither can affect getInstance, though
  // the call is recorded.
  if (className == kAdBridgeClass && method == "getInstance") return JavaObjectRef{kAdBridgeClass, kAdBridgeId};
  if (auto f = failures_.find(method); f != failures_.end()) throw JavaException(method + ": " + f->second);
  if (auto h = handlers_.find(method); h != handlers_.end()) return h->second(c);
  return {};
}

JavaReturn SimulatedHost::Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) {
  // These two lookups return before Record, so they do not show up in calls(), and failures or
  // handlers set for them have no effect.
  if (object.className == kResourcesClass && method == "getConfiguration")
    return JavaObjectRef{kConfigurationClass, "configuration"};
  if (object.className == kLocaleClass && method == "getCountry") return script_.country;
  if (object.id != kActivityId && object.id != kAdBridgeId) throw JavaException("unknown Java object " + object.id);
  const HostCall& c = Record(object.id, method, args);
  return Answer(c);
}

// Queries return their script value directly. Requests send a callback message and return void, so
// their outcome is seen in the message alone.
JavaReturn SimulatedHost::ActivityMethod(const HostCall& call) {
  const std::string& m = call.method;
  if (m == "getResources") return JavaObjectRef{kResourcesClass, "resources"};
  if (m == "login") {
    std::string arg;
    if (script_.loginSucceeds) {
      // The ordered JSON type keeps insertion order, so the message text lists the fields as they
      // are assigned here.
      ojson j;
      j["userId"] = script_.userId;
      j["username"] = script_.userName;
      j["token"] = script_.userToken;
      j["userpic"] = script_.userPic;
      arg = j.dump();
    }
    Send("OnLoginSuc", arg);
    return {};
  }
  if (m == "reqRemoteConfig") {
    if (script_.answerRemoteConfig) Send("OnRemoteResult", script_.remoteConfig);
    return {};
  }
  if (m == "pay") {
    // With exceptions off, malformed text gives a discarded value that is no object, so productId
    // ends up empty. The string check keeps get from throwing on a number or null.
    ojson req = ojson::parse(Arg(call, 0), nullptr, false);
    std::string productId = req.is_object() && req.contains("productId") && req["productId"].is_string()
                                ? req["productId"].get<std::string>()
                                : std::string();
    // Failed payments use up a number too: if the first fails and the second succeeds, the second
    // carries sim-order-2 and sim-purchase-token-2.
    ++orders_;
    ojson j;
    j["state"] = script_.paySucceeds;
    j["productId"] = productId;
    j["cpOrderId"] = "sim-order-" + std::to_string(orders_);
    j["token"] = script_.paySucceeds ? "sim-purchase-token-" + std::to_string(orders_) : "";
    j["code"] = script_.paySucceeds ? "0" : script_.payFailCode;
    j["msg"] = script_.paySucceeds ? "ok" : script_.payFailMsg;
    Send("OnPaySuc", j.dump());
    return {};
  }
  if (m == "reqProductInfo") {
    // The message carries just the flag; the list is fetched with getProductInfo, which returns
    // productsJson whatever the flag says.
    Send("OnProductResult", script_.productsOk ? "true" : "false");
    return {};
  }
  if (m == "getProductInfo") return script_.productsJson;
  if (m == "reqSubStatus") {
    Send("OnSubResult", script_.subscriptionsOk ? "true" : "false");
    return {};
  }
  if (m == "getAllSubInfo") return script_.subscriptionsJson;
  if (m == "getNetworkType") return script_.networkType;
  if (m == "isEURegion") return script_.euRegion;
  if (m == "isPushPermission") return script_.pushPermission;
  if (m == "getDeviceInfo") return script_.deviceInfoJson;
  if (m == "getCrossList") return script_.crossListJson;
  if (m == "getUpdateInfo") return script_.updateInfo;
  if (m == "getRewardMessage") return std::string();
  if (m == "requestAssetDelivery") {
    std::string name = Arg(call, 0);
    ojson j;
    // A pack counts as available once AddAssetPack has named it. The data field is a key=value
    // text, not nested JSON.
    if (packs_.count(name)) {
      j["code"] = "4";
      j["data"] = "{packName=" + name + ", status=4, errorCode=0}";
    } else {
      j["code"] = "-1";
      j["data"] = "{packName=" + name + ", status=-1, errorCode=-2}";
    }
    Send("OnPadResult", j.dump());
    return {};
  }
  if (m == "getAssetPath") {
    auto it = packs_.find(Arg(call, 0));
    return it == packs_.end() ? std::string() : it->second;
  }
  if (m == "loginGooglePlayGame") {
    ojson j;
    j["type"] = "login";
    if (script_.loginSucceeds) {
      ojson d;
      d["player_id"] = script_.userId;
      d["player_name"] = script_.userName;
      j["code"] = "2001";
      // The player is dumped to text first, so data is a JSON string that the receiver has to
      // parse a second time.
      j["data"] = d.dump();
    } else {
      j["code"] = "2000";
      j["data"] = "login no pass";
    }
    Send("OnSnapshotResult", j.dump());
    return {};
  }
  if (m == "saveSnapshot" || m == "loadSnapshot") {
    ojson j;
    j["type"] = m == "saveSnapshot" ? "save" : "load";
    if (m == "saveSnapshot") {
      // Each save overwrites the last, and an empty text counts as no save: the save itself
      // answers 8001, but the next load answers 1003.
      snapshot_ = Arg(call, 0);
      j["code"] = "8001";
      j["data"] = "";
    } else if (snapshot_.empty()) {
      j["code"] = "1003";
      j["data"] = "no saved game";
    } else {
      j["code"] = "8000";
      j["data"] = snapshot_;
    }
    Send("OnSnapshotResult", j.dump());
    return {};
  }
  if (m == "loadCurrentPlayerLeaderboardScore" || m == "loadTopScores") {
    ojson j;
    j["type"] = m == "loadTopScores" ? "topScores" : "score";
    j["code"] = m == "loadTopScores" ? "1008" : "1007";
    j["data"] = "{\"failMsg\":\"no leaderboards on this host\"}";
    Send("OnSnapshotResult", j.dump());
    return {};
  }
  // Everything else (track, trackUserSet, showReviewAlert, startAppStore, skipSub, phoneVibrate, ...)
  // is only recorded.
  return {};
}

// Each event is a message of its own, so a fault on "OnAdResult" filtered by "onAdReward" can drop
// the reward while show and close still arrive.
void SimulatedHost::SendAd(const std::string& adType, const std::string& scene, AdOutcome outcome, bool rewardKind) {
  auto send = [&](const char* event) {
    ojson j;
    j["eventType"] = event;
    j["adType"] = adType;
    j["adId"] = scene;
    Send("OnAdResult", j.dump());
  };
  switch (outcome) {
    case AdOutcome::Rewarded:
      send("onAdShow");
      // For a kind without rewards, the outcome Rewarded gives the same messages as Closed.
      if (rewardKind) send("onAdReward");
      send("onAdClose");
      break;
    case AdOutcome::Closed:
      send("onAdShow");
      send("onAdClose");
      break;
    case AdOutcome::Failed:
      send("onAdFailed");
      break;
    case AdOutcome::Silent:
      break;
  }
}

JavaReturn SimulatedHost::AdBridgeMethod(const HostCall& call) {
  const std::string& m = call.method;
  if (m == "isRewardFlag") return script_.rewardReady;
  if (m == "isIntersFlag") return script_.intersReady;
  if (m == "isNativeFlag") return script_.nativeReady;
  if (m == "isTemplateFlag") return script_.templateReady;
  if (m == "getPatchFlag") return script_.patchReady;
  if (m == "isRewardIntersFlag") return script_.rewardIntersReady;
  // The ready flags do not gate a show: with rewardReady false this still plays rewardOutcome. The
  // show branches fall through to the void result at the end.
  if (m == "showRewardAd") SendAd("reward", Arg(call, 0), script_.rewardOutcome, true);
  if (m == "showInterstitialAd") SendAd("inters", Arg(call, 0), script_.intersOutcome, false);
  if (m == "showNativeAd") SendAd("native", Arg(call, 0), script_.nativeOutcome, false);
  if (m == "showRewardInterstitialAd") SendAd("rewardInters", Arg(call, 0), script_.rewardIntersOutcome, true);
  // Banners, templates, patches and hides are only recorded.
  return {};
}

}  // namespace engine
