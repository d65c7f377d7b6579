#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Sdk/KVItems.h"

// The game's facade to the platform SDK: ads by placement, analytics at event level 0 and the
// remote configuration, fetched once with a 3 s time-out and cached. All main thread.
class SdkHelper {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;

  // Rewarded video; when none is ready, the toast "Tips_AdsDownloading" and `noad` instead.
  static void ShowVideo(const std::string& sceneName, Action success, Action fail = {}, Action noad = {});
  // Interstitial; `close` runs exactly once, at once while the monthly card runs or no ad is ready.
  static void ShowInters(const std::string& sceneName, Action close);
  // Native ad for the return from the background, after 0.3 s of unscaled time.
  static void ShowNative(Action close);
  static void ShowBanner();
  static void HideBanner();

  static void Track(const std::string& scene, const std::string& field, const std::string& value);
  // Properties as alternating key, value; an odd-length list sends nothing.
  static void Track(const std::string& scene, const std::vector<Kovrin::SdkValue>& values);
  // Ready-made properties, sent as they are.
  static void Track(const std::string& scene, const Kovrin::KVItems& items);
  static void TrackUserState(const std::string& field, const Kovrin::SdkValue& value);

  // One remote-configuration value, or OnDefault when there is none.
  static void GetRemoteInfo(const std::string& key, TextAction success, Action OnDefault);
  static const std::string& remoteStr();
  // Stores the answer and applies "score_line" and "guide_version" while they are not stored yet.
  static void set_remoteStr(const std::string& value);
  static void ParseRemoteStr(const std::string& json, const std::string& key, TextAction success, Action OnDefault);

  // The sane range of a remote "score_line" (the judgement line in percent of the play height).
  static constexpr float kScoreLineMin = 10;
  static constexpr float kScoreLineMax = 90;
};
