/*
 * Passes the game's ad, analytics and remote-configuration calls on to KovrinSdk, and supplies the
 * fallback when an ad is not ready or a value is missing. The remote answer is kept in
 * SdkHelperState, and set_remoteStr copies two of its values into SecurePrefs as it arrives.
 * GetRemoteInfo reads the kept text, or requests it first while it is empty. Both routes end in
 * ParseRemoteStr, which looks up one key and calls either success or OnDefault.
 */
#include "AdditionalFunctions/SdkHelper.h"

#include <cmath>
#include <locale>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "AdditionalFunctions/SdkHelperGame.h"
#include "Base/CoroutineManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

using Kovrin::EventLevel;
using Kovrin::KovrinSdk;
using Kovrin::SdkValue;

namespace {
struct SdkHelperState {
  std::string remoteStr;
};
SdkHelperState& S() { return engine::Engine::Current()->Service<SdkHelperState>(); }

// Accepts one finite number with nothing but white space around it: "75 " gives 75, while "75%"
// gives nothing. The classic locale keeps the point as the decimal sign whatever the global locale
// is.
std::optional<float> ParseInvariantFloat(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  float v = 0;
  in >> v;
  // fail() has to be read before std::ws, which may itself set the fail bit when the number ended
  // the text.
  if (in.fail() || !(in >> std::ws).eof() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Turns a percentage into a fraction: "72.5" stores 0.725 but is reported as 72 because of the int
// cast. A missing or rejected value stores nothing, so the HasKey test in set_remoteStr lets the
// next answer try again.
void ApplyScoreLine() {
  std::optional<std::string> found;
  SdkHelper::ParseRemoteStr(
      S().remoteStr, "score_line", [&](const std::string& v) { found = v; }, [] {});
  if (found) {
    auto value = ParseInvariantFloat(*found);
    if (value && *value >= SdkHelper::kScoreLineMin && *value <= SdkHelper::kScoreLineMax) {
      SdkHelperGame::SetDecisionP(*value / 100.f);
      SdkHelper::TrackUserState("score_line", SdkValue(std::to_string(static_cast<int>(*value))));
      return;
    }
    engine::Log::Warning("remote score_line out of range, default kept: " + *found);
  }
  SdkHelper::TrackUserState("score_line", SdkValue(std::string("default")));
}

// The version is stored even when the answer lacks the key; "1.0.9" is then the stored value, and
// later answers no longer change it.
void ApplyGuideVersion() {
  std::string version = "1.0.9";
  SdkHelper::ParseRemoteStr(
      S().remoteStr, "guide_version", [&](const std::string& v) { version = v; }, [] {});
  engine::SecurePrefs::SetString("guide_version", version);
  SdkHelper::TrackUserState("guide_version", SdkValue(version));
}
}  // namespace

void SdkHelper::ShowVideo(const std::string& sceneName, Action success, Action fail, Action noad) {
  if (KovrinSdk::Instance()->GetVideoFlag()) {
    KovrinSdk::Instance()->ShowVideo(sceneName, std::move(success), std::move(fail));
    return;
  }
  SdkHelperGame::ShowAdsDownloadingToast();
  if (noad) noad();
}

void SdkHelper::ShowInters(const std::string& sceneName, Action close) {
  if (SdkHelperGame::MonthlyDays() <= 0 && KovrinSdk::Instance()->GetIntersFlag()) {
    KovrinSdk::Instance()->ShowInters(sceneName, std::move(close));
    return;
  }
  if (close) close();
}

void SdkHelper::ShowNative(Action close) {
  CoroutineManager::AddUnscaledUpdateEvent(
      nullptr, [close] { KovrinSdk::Instance()->ShowNativeAd("inout", close); }, 0.3f);
}

void SdkHelper::ShowBanner() { KovrinSdk::Instance()->ShowBanner(Kovrin::BannerType::Bottom); }
void SdkHelper::HideBanner() { KovrinSdk::Instance()->HideBanner(); }

void SdkHelper::Track(const std::string& scene, const std::string& field, const std::string& value) {
  KovrinSdk::Instance()->Track(scene, field, SdkValue(value), EventLevel::Level_0);
}

void SdkHelper::Track(const std::string& scene, const std::vector<SdkValue>& values) {
  if (values.empty() || values.size() % 2 != 0) return;
  Kovrin::KVItems items;
  for (size_t i = 0; i < values.size(); i += 2) {
    std::string key = Kovrin::ToText(values[i]);
    // Only this pair is dropped; the rest of the list is still sent.
    if (Kovrin::IsNull(values[i]) || key.empty()) {
      engine::Log::Error("SdkHelper.Track " + scene + ": missing key at " + std::to_string(i));
      continue;
    }
    if (!items.Add(key, values[i + 1])) engine::Log::Error("SdkHelper.Track " + scene + ": repeated key " + key);
  }
  KovrinSdk::Instance()->Track(scene, items, EventLevel::Level_0);
}

void SdkHelper::Track(const std::string& scene, const Kovrin::KVItems& items) {
  KovrinSdk::Instance()->Track(scene, items, EventLevel::Level_0);
}

void SdkHelper::TrackUserState(const std::string& field, const SdkValue& value) {
  KovrinSdk::Instance()->TrackUserProperty(field, value);
  engine::Log::Info(" UserState eventName:" + field + "  items:" + Kovrin::ToJsonValue(value).dump());
}

// With a kept text the callbacks run before this returns, otherwise when the request is answered.
// An empty answer leaves the text empty, so the next call requests again.
void SdkHelper::GetRemoteInfo(const std::string& key, TextAction success, Action OnDefault) {
  if (!S().remoteStr.empty()) {
    ParseRemoteStr(S().remoteStr, key, std::move(success), std::move(OnDefault));
    return;
  }
  KovrinSdk::Instance()->RequestRemoteConfig(
      [key, success, OnDefault](const std::string& answer) {
        set_remoteStr(answer);
        ParseRemoteStr(answer, key, success, OnDefault);
      },
      3);
}

const std::string& SdkHelper::remoteStr() { return S().remoteStr; }

void SdkHelper::set_remoteStr(const std::string& value) {
  // Stored first, because both Apply functions read the text back from S().
  S().remoteStr = value;
  if (!engine::SecurePrefs::HasKey("decisionP")) ApplyScoreLine();
  if (!engine::SecurePrefs::HasKey("guide_version")) ApplyGuideVersion();
}

void SdkHelper::ParseRemoteStr(const std::string& json, const std::string& key, TextAction success, Action OnDefault) {
  auto call_default = [&] {
    if (OnDefault) OnDefault();
  };
  if (json.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
    engine::Log::Info("Remote Json IsNullOrWhitespace");
    call_default();
    return;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is_object() rejects
  // along with arrays and bare values.
  auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("Remote Json is not an object of texts");
    call_default();
    return;
  }
  auto it = j.find(key);
  std::optional<std::string> value;
  if (it != j.end()) {
    // A number is passed on as its JSON text, so 75 and "75" reach success alike; a boolean, null,
    // array or object counts as missing.
    if (it->is_string())
      value = it->get<std::string>();
    else if (it->is_number())
      value = it->dump();
  }
  if (!value) {
    engine::Log::Info("!hasRemote");
    call_default();
    return;
  }
  if (success) success(*value);
}
