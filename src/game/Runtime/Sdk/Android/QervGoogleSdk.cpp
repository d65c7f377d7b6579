/*
 * Implements the Android channel by sending each request to the host activity as a named Java call
 * and handing the answer to a stored callback. Queries answer at once; logins, remote
 * configuration and games services answer later, through QervGoogleCallback, which OnCreate sets
 * up and connects to the On...Result methods. Each kind of request has one callback slot, so a new
 * request replaces the callback of an earlier one. The first groups of host calls let Java
 * exceptions through, while the push, cross-promotion and update calls catch and log them.
 */
#include "Runtime/Sdk/Android/QervGoogleSdk.h"

#include <charconv>
#include <stdexcept>

#include "Runtime/CommonTool.h"
#include "Runtime/Sdk/Android/QervGoogleCallback.h"
#include "Runtime/Sdk/JsonObject/VoJson.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"

namespace Kovrin {

namespace {
void Note(const std::string& text) { KovrinSdk::Log("[QervGoogleSdk] " + text); }

// The whole text must be one decimal int. "12" gives 12; a missing or empty code, "12a", " 12",
// "+12" and a number too large for an int all throw. The callers run this inside a try and turn
// the exception into a failed result.
int ParseCode(const std::optional<std::string>& code) {
  const std::string s = code.value_or("");
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
    throw std::runtime_error("code is not a number: " + s);
  return v;
}

// An absent value becomes an empty string, so the records below do not show whether a field was
// sent.
std::string TextOr(const nlohmann::json& j, const char* key) { return VoJson::Text(j, key).value_or(""); }

LeaderboardScoreInfo ReadScoreInfo(const nlohmann::json& j) {
  LeaderboardScoreInfo i;
  // A value that is not an object, such as null, gives a default record and no error.
  if (!j.is_object()) return i;
  i.rank = TextOr(j, "rank");
  i.rawScore = TextOr(j, "rawScore");
  i.timestampMillis = TextOr(j, "timestampMillis");
  i.displayRank = TextOr(j, "displayRank");
  i.displayScore = TextOr(j, "displayScore");
  i.scoreHolderDisplayName = TextOr(j, "scoreHolderDisplayName");
  i.scoreHolderIconImageUrl = TextOr(j, "scoreHolderIconImageUrl");
  return i;
}

nlohmann::json ParseObject(const std::string& text) {
  // Parsing without exceptions yields a discarded value for bad text, and that is not an object
  // either, so the one check below covers both broken JSON and JSON of another kind.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("not a JSON object: " + text);
  return j;
}

template <class F, class... A>
void Call(const F& f, A&&... args) {
  // An unset callback is skipped. The callback is not cleared after the call, so a second answer
  // of the same kind calls it again.
  if (f) f(std::forward<A>(args)...);
}

// The fields both leaderboard answers share.
template <class Out>
void ReadBoard(const nlohmann::json& j, Out& out) {
  out.leaderboardId = TextOr(j, "leaderboardId");
  // The enum is set only from an integer. With the field missing or sent as text such as "2",
  // `out` keeps the value it was created with.
  if (auto it = j.find("span"); it != j.end() && it->is_number_integer())
    out.span = static_cast<LeaderboardTimeSpan>(it->get<int>());
  if (auto it = j.find("leaderboardCollection"); it != j.end() && it->is_number_integer())
    out.leaderboardCollection = static_cast<LeaderboardCollection>(it->get<int>());
  out.failMsg = TextOr(j, "failMsg");
}

}  // namespace

AndroidPlayerInstance& QervGoogleSdk::Host() {
  // Lets host calls work before OnCreate has run. The instance is kept even when it found no
  // activity; OnCreate is what replaces it.
  if (!hostActivity) hostActivity = std::make_unique<AndroidPlayerInstance>();
  return *hostActivity;
}

void QervGoogleSdk::OnCreate() {
  engine::Log::Info("[QervGoogleSdk] OnCreate");
  CommonTool::EnsureAndroidHost();
  // AndroidPlayerInstance looks up the activity only in its constructor, so host preparation has
  // to come before this line.
  hostActivity = std::make_unique<AndroidPlayerInstance>();
  auto* go = engine::GameObject::Create(QervGoogleCallback::kObjectName, nullptr, false);
  auto* cb = go->AddComponent<QervGoogleCallback>();
  callback = cb;
  // The lambdas capture `this`, so this object has to stay alive as long as the component can
  // receive messages. The two bool lambdas have the same type: product information comes first,
  // subscription state second.
  cb->Initialize([this](const std::optional<QervLoginResult>& r) { OnLoginResult(r); },
                 [this](const QervPayResult& r) { OnPayResult(r); }, [this](const QervAdResult& r) { OnAdResult(r); },
                 [this](const QervSnapshotResult& r) { OnSnapshotResult(r); },
                 [this](const std::string& t) { OnRemoteConfigResult(t); },
                 [this](bool ok) { OnReqProductInfoResult(ok); }, [this](bool ok) { OnReqSubStateResult(ok); },
                 [this](const std::string& code, const std::string& data) { OnFetchPadResult(code, data); },
                 [this](const std::string& t) { OnInOutResult(t); });
  // These point at the engine's shared handlers, the same objects that KovrinADListener gives to
  // subscribers, and are not owned here.
  bannerInvoker = &KovrinADListener::BannerHandler();
  intersInvoker = &KovrinADListener::InterHandler();
  videoInvoker = &KovrinADListener::VideoHandler();
  bigNativeInvoker = &KovrinADListener::BigNativeHandler();
  engine::Log::Info("[QervGoogleSdk] OnCreate Done!");
}

// Nothing is awaited: success is reported before this returns, and the failure callback is
// ignored.
void QervGoogleSdk::InitSdk(Action success, Action) {
  Note("InitSdk");
  Call(success);
}

// ---- login ----

void QervGoogleSdk::LoginGoogle(ActionOf<std::string, std::string> success, Action fail) {
  Note("LoginGoogle");
  // Login and LoginGoogle send the same "login" call, and the answer does not say which one asked,
  // so this flag records it. The flag and callbacks are stored before the host call so that an
  // answer arriving during the call would find them.
  isCallGoogleLogin = true;
  loginGoogleSuccess = std::move(success);
  loginGoogleFail = std::move(fail);
  Host().Call("login");
}

void QervGoogleSdk::Login(Action success, Action fail) {
  Note("Login");
  isCallLogin = true;
  loginSuccess = std::move(success);
  loginFail = std::move(fail);
  Host().Call("login");
}

// One result settles both kinds of login if both are pending, the Google one first. A flag is
// cleared when its login is settled, so a repeated result with nothing pending calls nobody.
void QervGoogleSdk::OnLoginResult(const std::optional<QervLoginResult>& result) {
  if (result) {
    if (isCallGoogleLogin) {
      isCallGoogleLogin = false;
      const std::string uid = result->uid.value_or("");
      // For a Google login an empty uid, "test" and "null" count as failures even though a record
      // arrived. The user id and picture are stored only on this path, so a failed attempt leaves
      // the earlier values in place.
      if (!uid.empty() && uid != "test" && uid != "null") {
        userId = uid;
        userPicUrl = result->userPic;
        // The uid stands in only when the name is absent; a name sent as an empty string is passed
        // on empty.
        std::string name = result->name.value_or(uid);
        Note("google login success uid=" + uid + " name=" + name);
        Call(loginGoogleSuccess, uid, name);
      } else {
        Note("google login fail1");
        Call(loginGoogleFail);
      }
    }
    // A plain login needs only a record: a uid of "test" fails the Google login above but succeeds
    // here.
    if (isCallLogin) {
      isCallLogin = false;
      Note("login success");
      Call(loginSuccess);
    }
  } else {
    if (isCallGoogleLogin) {
      isCallGoogleLogin = false;
      Note("google login fail");
      Call(loginGoogleFail);
    }
    if (isCallLogin) {
      isCallLogin = false;
      Note("login fail");
      Call(loginFail);
    }
  }
}

// ---- host activity calls ----

void QervGoogleSdk::OpenReview() {
  Note("OpenReview");
  OpenStore("");
}
void QervGoogleSdk::OpenNativeReview() {
  Note("OpenNativeReview");
  Host().Call("showReviewAlert");
}
void QervGoogleSdk::OpenStore(const std::string& pkm) {
  Note("OpenStore pkm=" + pkm);
  Host().Call("startAppStore", {pkm});
}

// The comparison ignores case, so "wifi" and "Wifi" both give WIFI. NO is an explicit answer of no
// network, while an empty or unlisted text gives UnKnown.
NetworkType QervGoogleSdk::ParseNetworkType(const std::string& text) {
  std::string t = text;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold.
  for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (t == "WIFI") return NetworkType::WIFI;
  if (t == "5G") return NetworkType::_5G;
  if (t == "4G") return NetworkType::_4G;
  if (t == "3G") return NetworkType::_3G;
  if (t == "2G") return NetworkType::_2G;
  if (t == "NO") return NetworkType::NO;
  return NetworkType::UnKnown;
}

NetworkType QervGoogleSdk::GetNetworkType() {
  std::string text = Host().CallReturnString("getNetworkType");
  Note("GetNetworkType " + text);
  return ParseNetworkType(text);
}

// Both id getters return the same value, which is empty until a Google login has succeeded.
std::optional<std::string> QervGoogleSdk::GetSDKUserID() { return userId; }
std::optional<std::string> QervGoogleSdk::GetSdkUID() { return userId; }
std::optional<std::string> QervGoogleSdk::GetSDKUserPicUrl() { return userPicUrl; }

std::string QervGoogleSdk::TrackJson(const std::string& eventName, const KVItems& items, EventLevel level) {
  // The ordered type keeps the keys in the order they are added; plain nlohmann::json would sort
  // them by name. The level is sent as its number.
  nlohmann::ordered_json j;
  j["eventName"] = eventName;
  j["data"] = VoJson::TrackObject(items);
  j["level"] = static_cast<int>(level);
  return j.dump();
}

void QervGoogleSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
  std::string json = TrackJson(eventName, items, level);
  Note("Track " + json);
  Host().Call("track", {json});
}

void QervGoogleSdk::TrackUserProperty(const KVItems& items) {
  // Unlike an event, the properties are sent as the bare object, with no name or level around it.
  std::string json = VoJson::TrackObject(items).dump();
  Note("TrackUserProperty " + json);
  Host().Call("trackUserSet", {json});
}

void QervGoogleSdk::RequestRemoteConfig(ActionOf<std::string> complete) {
  Note("RequestRemoteConfig");
  // The answer comes back through OnRemoteConfigResult. The callback stays stored, so a later
  // configuration message from the host reaches it too.
  remoteConfigResult = std::move(complete);
  Host().Call("reqRemoteConfig");
}

void QervGoogleSdk::OnRemoteConfigResult(const std::string& text) {
  Note("OnRemoteConfigResult:" + text);
  Call(remoteConfigResult, text);
}

void QervGoogleSdk::SkipSubscribePage() {
  Note("SkipSubscribePage");
  Host().Call("skipSub");
}
void QervGoogleSdk::ShowPrivacy() {
  Note("ShowPrivacy");
  Host().Call("showPrivacyOptions");
}
bool QervGoogleSdk::IsEURegion() {
  bool eu = Host().CallReturnBool("isEURegion");
  Note(std::string("IsEURegion ") + (eu ? "True" : "False"));
  return eu;
}
// Tied to the region alone, and each call asks the host again.
bool QervGoogleSdk::IsSupportPrivacyBtn() { return IsEURegion(); }
void QervGoogleSdk::OpenWifiSettings() {
  Note("openWifiSettings is true");
  Host().Call("openWifiSettings");
}
void QervGoogleSdk::OpenPhoneSettings() {
  Note("openPhoneSettings is true");
  Host().Call("openPhoneSettings");
}
void QervGoogleSdk::PhoneVibrate(const std::string& type) {
  Note("PhoneVibrate " + type);
  Host().Call("phoneVibrate", {type});
}

std::optional<DeviceInfo> QervGoogleSdk::GetDeviceInfo() {
  // Everything is inside the try, so a failed Java call and an answer that is not a JSON object
  // both give an empty optional and a log line.
  try {
    std::string text = Host().CallReturnString("getDeviceInfo");
    Note("GetDeviceInfo " + text);
    auto j = ParseObject(text);
    DeviceInfo d;
    d.GAID = TextOr(j, "GAID");
    d.gaid = TextOr(j, "gaid");
    // Any number is accepted here, but gameCode below must be an integer: 12 is taken, while 12.0
    // or "12" leaves the default.
    if (auto it = j.find("availRuntimeMemory"); it != j.end() && it->is_number())
      d.availRuntimeMemory = it->get<double>();
    d.systemRuntimeMemory = TextOr(j, "systemRuntimeMemory");
    d.gameVersion = TextOr(j, "gameVersion");
    if (auto it = j.find("gameCode"); it != j.end() && it->is_number_integer()) d.gameCode = it->get<int>();
    d.gamePackage = TextOr(j, "gamePackage");
    d.gameSHA1 = TextOr(j, "gameSHA1");
    d.country = TextOr(j, "country");
    d.GAID = d.gaid;
    return d;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] GetDeviceInfo failed: ") + e.what());
    return std::nullopt;
  }
}

void QervGoogleSdk::SetInOutCallback(ActionOf<std::string> cb) {
  Note("SetInOutCallback");
  inOutCallback = std::move(cb);
}
// An exception thrown by the registered callback travels up to QervGoogleCallback::OnInOutResult,
// which logs it.
void QervGoogleSdk::OnInOutResult(const std::string& text) { Call(inOutCallback, text); }

// ---- games services ----

void QervGoogleSdk::LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> cb) {
  Note("LoginGooglePlayGame");
  // The answer arrives in OnSnapshotResult with the type TYPE_LOGIN. It uses neither the flags nor
  // the user id of the logins above.
  loginGooglePlayGameCallback = std::move(cb);
  Host().Call("loginGooglePlayGame");
}
void QervGoogleSdk::LoadSnapshot(ActionOf<LoadSnapshotResult> cb) {
  Note("LoadSnapshot");
  loadSnapshotCallback = std::move(cb);
  Host().Call("loadSnapshot");
}
void QervGoogleSdk::SaveSnapshot(const std::string& data, ActionOf<SaveSnapshotResult> cb) {
  // The log line leaves out the saved data, though the answer's data is logged in
  // OnSnapshotResult.
  Note("SaveSnapshot");
  saveSnapshotCallback = std::move(cb);
  Host().Call("saveSnapshot", {data});
}
void QervGoogleSdk::SubmitScore(const std::string& leaderboardId, int64_t score) {
  Note("SubmitScore " + leaderboardId + " " + std::to_string(score));
  // The score travels as decimal text, so a value beyond 32 bits such as 5000000000 arrives whole.
  // No callback is taken, so the caller does not learn the outcome.
  Host().Call("submitScore", {leaderboardId, std::to_string(score)});
}
void QervGoogleSdk::ShowLeaderboard(const std::string& leaderboardId) {
  Note("ShowLeaderboard " + leaderboardId);
  Host().Call("showLeaderboard", {leaderboardId});
}
void QervGoogleSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                      LeaderboardCollection collection,
                                                      ActionOf<CurrentPlayerLeaderboardScoreLoadResult> cb) {
  Note("LoadCurrentPlayerLeaderboardScore " + leaderboardId);
  currentPlayerLeaderboardScoreLoadCallback = std::move(cb);
  // The enums go out as their numbers, and ReadBoard casts the numbers in the answer back, so the
  // enum values must agree with the host's.
  Host().Call("loadCurrentPlayerLeaderboardScore",
              {leaderboardId, static_cast<int>(span), static_cast<int>(collection)});
}
void QervGoogleSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                  LeaderboardCollection collection, int maxResults, bool forceReload,
                                  ActionOf<TopScoresLoadResult> cb) {
  Note("LoadTopScores " + leaderboardId);
  topScoresLoadCallback = std::move(cb);
  Host().Call("loadTopScores",
              {leaderboardId, static_cast<int>(span), static_cast<int>(collection), maxResults, forceReload});
}
void QervGoogleSdk::ShowAchievements() {
  Note("ShowAchievements");
  Host().Call("showAchievements");
}
void QervGoogleSdk::UnlockAchievement(const std::string& achievementId) {
  Note("UnlockAchievement " + achievementId);
  Host().Call("unlockAchievement", {achievementId});
}
void QervGoogleSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
  Note("IncrementAchievement " + achievementId + " " + std::to_string(incrementValue));
  Host().Call("incrementAchievement", {achievementId, incrementValue});
}

// Routes an answer by its type to the one callback waiting for that kind. A std::exception while
// reading is turned into a failed result, so for a known type the callback is called once either
// way. The callbacks run after the try blocks, so an exception of their own is not mistaken for an
// unreadable answer.
void QervGoogleSdk::OnSnapshotResult(const QervSnapshotResult& r) {
  const std::string type = r.type.value_or("");
  const std::string data = r.data.value_or("");
  Note("OnSnapshotResult type:" + type + " ,code:" + r.code.value_or("") + " ,data:" + data);
  // Logs the exception and returns its text, which becomes the failMsg of the result.
  auto failed = [&](const std::exception& e) {
    Note("OnSnapshotResult " + type + " Exception: " + e.what());
    return std::string(e.what());
  };
  if (type == QervSnapshotResult::TYPE_LOGIN) {
    LoginGooglePlayGameResult out;
    try {
      out.code = ParseCode(r.code);
      // The meaning of `data` depends on the code: a JSON object with the player on LoginPass, a
      // plain failure message otherwise. A pass whose data is not an object therefore ends in the
      // catch and is reported as LoginNot.
      if (out.code == static_cast<int>(GooglePlayGameCode::LoginPass)) {
        auto j = ParseObject(data);
        out.playerId = TextOr(j, "player_id");
        out.playerName = TextOr(j, "player_name");
      } else {
        out.failMsg = data;
      }
    } catch (const std::exception& e) {
      // The values are positional, so this depends on the order in which the struct declares its
      // fields.
      out = {static_cast<int>(GooglePlayGameCode::LoginNot), "", "", failed(e)};
    }
    Call(loginGooglePlayGameCallback, out);
  } else if (type == QervSnapshotResult::TYPE_LOAD) {
    LoadSnapshotResult out;
    try {
      out.code = ParseCode(r.code);
      // The data lands in exactly one of the two fields, as the snapshot or as the failure
      // message.
      if (out.code == static_cast<int>(GooglePlayGameCode::LoadCompleted))
        out.data = data;
      else
        out.failMsg = data;
    } catch (const std::exception& e) {
      out = {static_cast<int>(GooglePlayGameCode::LoginNot), failed(e), ""};
    }
    Call(loadSnapshotCallback, out);
  } else if (type == QervSnapshotResult::TYPE_SAVE) {
    SaveSnapshotResult out;
    try {
      out.code = ParseCode(r.code);
      // On success the data is ignored, since the caller already has what it saved.
      if (out.code != static_cast<int>(GooglePlayGameCode::SaveCompleted)) out.failMsg = data;
    } catch (const std::exception& e) {
      out = {static_cast<int>(GooglePlayGameCode::LoginNot), failed(e)};
    }
    Call(saveSnapshotCallback, out);
  } else if (type == QervSnapshotResult::TYPE_SCORE) {
    CurrentPlayerLeaderboardScoreLoadResult out;
    try {
      int code = ParseCode(r.code);
      // The data has to be a JSON object whatever the code is, because failure messages of
      // leaderboard answers are read from inside it. Plain text here gives the LoadFailed code in
      // place of the one the host sent.
      auto j = ParseObject(data);
      ReadBoard(j, out);
      if (auto it = j.find("info"); it != j.end()) out.info = ReadScoreInfo(*it);
      out.code = code;
    } catch (const std::exception& e) {
      // Clears what was read before the exception, so a failure does not carry half of a board.
      out = {};
      out.code = static_cast<int>(GooglePlayGameCode::CurrentPlayerLeaderboardScoreLoadFailed);
      out.failMsg = failed(e);
    }
    Call(currentPlayerLeaderboardScoreLoadCallback, out);
  } else if (type == QervSnapshotResult::TYPE_TOP_SCORES) {
    TopScoresLoadResult out;
    try {
      int code = ParseCode(r.code);
      auto j = ParseObject(data);
      ReadBoard(j, out);
      // A missing or non-array "infos" leaves the list empty without an error. An entry that is
      // not an object still adds a blank record, so [{"rank":"1"}, 5] gives two.
      if (auto it = j.find("infos"); it != j.end() && it->is_array())
        for (auto& i : *it) out.infos.push_back(ReadScoreInfo(i));
      out.code = code;
    } catch (const std::exception& e) {
      out = {};
      out.code = static_cast<int>(GooglePlayGameCode::TopScoresLoadFailed);
      out.failMsg = failed(e);
    }
    Call(topScoresLoadCallback, out);
  } else {
    // An unknown or missing type reaches no callback, so the request it belonged to stays
    // unanswered.
    Note("OnSnapshotResult 未知type");
  }
}

// ---- push, cross-promotion, updates (guarded: a failing call answers the neutral value) ----

bool QervGoogleSdk::IsRequirePushPermission() {
  try {
    return Host().CallReturnBool("isPushPermission");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] isPushPermission failed: ") + e.what());
    return false;
  }
}
void QervGoogleSdk::OpenPush() {
  try {
    Host().Call("openPush");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] openPush failed: ") + e.what());
  }
}
std::string QervGoogleSdk::GetPushRewardMessage(const std::string& key) {
  try {
    return Host().CallReturnString("getRewardMessage", {key});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] getRewardMessage failed: ") + e.what());
    // An empty text also stands for a failed call; the caller sees no difference.
    return {};
  }
}
// Both kinds of reward share the host's "getRewardMessage"; the key alone tells them apart.
std::string QervGoogleSdk::GetCrossRewardMessage(const std::string& key) { return GetPushRewardMessage(key); }

// Reads the list as all or nothing: one bad entry throws and the result is empty. An empty answer
// from the host is a valid empty list and logs no error.
std::vector<CrossInfo> QervGoogleSdk::GetCrossList(const std::string& type, int count) {
  std::vector<CrossInfo> list;
  try {
    std::string text = Host().CallReturnString("getCrossList", {type, count});
    if (!text.empty()) {
      auto j = nlohmann::json::parse(text, nullptr, false);
      if (!j.is_array()) throw std::runtime_error("cross list is not a JSON array: " + text);
      for (auto& e : j) {
        if (!e.is_object()) throw std::runtime_error("cross entry is not an object");
        // Every key must be present, but its type is not checked here. A value of the wrong type
        // falls back below: text to empty, weight to 0, isInstall to false.
        for (const char* key :
             {"game_type", "game_name", "game_package", "game_pic", "game_text", "game_install", "game_weight"})
          if (!e.contains(key)) throw std::runtime_error(std::string("cross entry lacks ") + key);
        auto text_of = [&](const char* k) { return e[k].is_string() ? e[k].get<std::string>() : std::string(); };
        CrossInfo c;
        c.type = text_of("game_type");
        c.name = text_of("game_name");
        c.package = text_of("game_package");
        c.pic = text_of("game_pic");
        c.desc = text_of("game_text");
        // Only a number equal to 1 means installed; true and "1" do not.
        c.isInstall = e["game_install"].is_number() && e["game_install"].get<double>() == 1;
        c.weight = e["game_weight"].is_number() ? e["game_weight"].get<int>() : 0;
        list.push_back(std::move(c));
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] getCrossList failed: ") + e.what());
    // Drops the entries read before the failure: if the third of five is bad, the two good ones go
    // as well.
    list.clear();
  }
  // The log shows the list as it was read, after the fallbacks, not the host's text.
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (auto& c : list)
    out.push_back({{"type", c.type},
                   {"name", c.name},
                   {"package", c.package},
                   {"pic", c.pic},
                   {"desc", c.desc},
                   {"weight", c.weight},
                   {"isInstall", c.isInstall}});
  Note("返回的crossList为 " + out.dump());
  return list;
}

void QervGoogleSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
  // Package and type are required and nothing is sent without them; sceneId may be empty.
  if (crossInfo.package.empty()) {
    Note("crossInfo.package is empty");
    return;
  }
  if (crossInfo.type.empty()) {
    Note("crossInfo.type is empty");
    return;
  }
  try {
    // Every action other than Click is sent as "show", so a new CrossActionType value would need
    // its own case here.
    Host().Call("crossAction", {std::string(action == CrossActionType::Click ? "click" : "show"), crossInfo.package,
                                crossInfo.type, sceneId});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] crossAction failed: ") + e.what());
  }
}

bool QervGoogleSdk::IsAvailableNewVersion() {
  try {
    // Any non-empty text counts as an available update; its content is not read. A failed call
    // answers false, as if there were none.
    return !Host().CallReturnString("getUpdateInfo").empty();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[QervGoogleSdk] getUpdateInfo failed: ") + e.what());
    return false;
  }
}
void QervGoogleSdk::StartUpdateNewVersion() {
  try {
    Host().Call("startUpdate");
  } catch (const std::exception& e) {
    // The failure is only logged, so the caller is not told that the update did not start.
    engine::Log::Error(std::string("[QervGoogleSdk] startUpdate failed: ") + e.what());
  }
}

}  // namespace Kovrin
