/*
 * Carries game requests to the Android side and holds the callbacks that wait for the answers. An
 * ad request is asynchronous: the Show method stores its callbacks in a member slot, calls the
 * bridge through Ads() and returns, and OnAdResult later picks the slot by ad type and event.
 * Questions such as HasVideo are answered at once by the bridge's return value. The slots are
 * plain members of one object, so a second request of the same kind replaces the callbacks of the
 * first. The static helpers work from their arguments alone and need no instance.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Lib/Qerv/QervResults.h"
#include "Runtime/Sdk/ADResultHandler.h"
#include "Runtime/Sdk/Android/AndroidPlayerInstance.h"
#include "Runtime/Sdk/Android/QervAdBridge.h"
#include "Runtime/Sdk/BaseSdk.h"
#include "engine/core/object.h"

namespace Kovrin {

// The name is enough here because the class is held through a Ref; code that uses its members
// needs the full definition.
class QervGoogleCallback;

// The Android channel: platform operations as Java calls on the host activity and the ad bridge,
// answers as host messages to "(velsdk_callback)".
class QervGoogleSdk : public BaseSdk {
 public:
  // Host activity and callback object.
  std::unique_ptr<AndroidPlayerInstance> hostActivity;
  engine::Ref<QervGoogleCallback> callback;
  // Login.
  bool isCallGoogleLogin = false;
  ActionOf<std::string, std::string> loginGoogleSuccess;
  Action loginGoogleFail;
  bool isCallLogin = false;
  Action loginSuccess, loginFail;
  // An empty optional means that no value is held, so test it before reading.
  std::optional<std::string> userId, userPicUrl;
  // Store.
  RequestProductInfoResult requestProductInfoResult;
  // An empty optional and an empty list differ: the first means no product list is held, the
  // second a list without products.
  std::optional<std::vector<ProductInfo>> cacheProducts;
  RequestSubscribeStatesResult requestSubscribeStatesResult;
  std::optional<std::vector<SubscribeState>> cacheSubscribeState;
  // One slot each: the latest request's callback.
  ActionOf<std::string> remoteConfigResult;
  ActionOf<std::string, std::string> requestAssetDeliveryResult;
  ActionOf<LoginGooglePlayGameResult> loginGooglePlayGameCallback;
  ActionOf<LoadSnapshotResult> loadSnapshotCallback;
  ActionOf<SaveSnapshotResult> saveSnapshotCallback;
  ActionOf<CurrentPlayerLeaderboardScoreLoadResult> currentPlayerLeaderboardScoreLoadCallback;
  ActionOf<TopScoresLoadResult> topScoresLoadCallback;
  ActionOf<std::string> inOutCallback;
  // Ads.
  std::unique_ptr<QervAdBridge> adBridge;
  // Both take one bool: true runs the success action that the Show method wrapped, false runs the
  // fail action. The slot is emptied as it runs, so a request is answered at most once.
  ActionOf<bool> onVideoDelegate, onRewardIntersDelegate;
  // A video reward event raises both flags, and a close reports false to a slot only while its
  // flag is down. Showing a video lowers videoRewardFag, so a reward from an earlier showing does
  // not count for the next one.
  bool videoRewardFag = false, intersRewardFag = false;
  // The show action runs when the interstitial appears. The two close actions run on a close or on
  // a failed showing, whichever event comes first, and are then cleared.
  Action intersShowDelegate, intersCloseDelegate, nativeCloseDelegate;
  // OnAdResult calls through these raw pointers after a null check and does not free them. Whoever
  // sets one must keep the object alive for as long as ad events can arrive.
  IADResultHandlerInvoker* bannerInvoker = nullptr;
  IADResultHandlerInvoker* intersInvoker = nullptr;
  IADResultHandlerInvoker* videoInvoker = nullptr;
  IADResultHandlerInvoker* bigNativeInvoker = nullptr;

  // Lifecycle and login.
  void OnCreate() override;
  void InitSdk(Action success, Action fail) override;
  void LoginGoogle(ActionOf<std::string, std::string> success, Action fail) override;
  void Login(Action success, Action fail) override;
  void OnLoginResult(const std::optional<QervLoginResult>& result);

  // Ads (ad bridge).
  bool HasVideo() override;
  // At most one of success and fail runs, after this call has stored them, and either may be null.
  void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
  bool HasInters() override;
  // A failed showing runs onClose too, so code that continues the game from it is not left
  // waiting, but it must not take the call as proof that an ad was seen.
  void ShowInters(const std::string& sceneName, Action onClose) override;
  void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) override;
  void ShowBanner(BannerType type) override;
  void HideBanner() override;
  bool HasBigNative() override;
  void HideBigNative() override;
  // Big native and native ads go through the same bridge calls and the same availability flag, so
  // hiding one kind hides the other as well.
  void ShowBigNative(const std::string& scene) override;
  bool HasNative() override;
  void ShowNativeAd(const std::string& scene) override;
  void ShowNativeAd(const std::string& scene, Action onClose) override;
  void HideNative() override;
  bool GetTemplateAdFlag() override;
  void ShowTemplateAd(const std::string& scene) override;
  void HideTemplateAd() override;
  bool GetPatchAdFlag() override;
  // Position and size are fractions, where 1 is the full extent, and the position is the ad's
  // top-left corner with y growing downwards. PatchAdJson converts this to percentages measured
  // from the bottom left.
  void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                   float heightNormalize) override;
  void HidePatchAd() override;
  void ShowRewardInters(const std::string& sceneName, Action success, Action fail) override;
  bool HasRewardInters() override;
  // The single entry for ad events. A rewarded video is expected to arrive as showed, rewarded,
  // closed, and the reward flags depend on that order.
  void OnAdResult(const QervAdResult& result);
  // The JSON of "showPatchAd".
  static std::string PatchAdJson(const std::string& scene, PatchAdType type, float x, float y, float width,
                                 float height);

  // Host activity calls.
  void OpenReview() override;
  void OpenNativeReview() override;
  void OpenStore(const std::string& pkm) override;
  NetworkType GetNetworkType() override;
  static NetworkType ParseNetworkType(const std::string& text);
  std::optional<std::string> GetSDKUserID() override;
  std::optional<std::string> GetSdkUID() override;
  std::optional<std::string> GetSDKUserPicUrl() override;
  void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
  void TrackUserProperty(const KVItems& items) override;
  // The JSON of "track": {"eventName", "data", "level"} in this order.
  static std::string TrackJson(const std::string& eventName, const KVItems& items, EventLevel level);
  void RequestRemoteConfig(ActionOf<std::string> complete) override;
  void OnRemoteConfigResult(const std::string& text);
  void SkipSubscribePage() override;
  void ShowPrivacy() override;
  bool IsEURegion() override;
  bool IsSupportPrivacyBtn() override;
  void OpenWifiSettings() override;
  void OpenPhoneSettings() override;
  void PhoneVibrate(const std::string& type) override;
  std::optional<DeviceInfo> GetDeviceInfo() override;
  void SetInOutCallback(ActionOf<std::string> callback) override;
  void OnInOutResult(const std::string& text);

  // Games services.
  void LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> cb) override;
  void LoadSnapshot(ActionOf<LoadSnapshotResult> cb) override;
  void SaveSnapshot(const std::string& data, ActionOf<SaveSnapshotResult> cb) override;
  void SubmitScore(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                         LeaderboardCollection collection,
                                         ActionOf<CurrentPlayerLeaderboardScoreLoadResult> cb) override;
  void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection collection,
                     int maxResults, bool forceReload, ActionOf<TopScoresLoadResult> cb) override;
  void ShowAchievements() override;
  void UnlockAchievement(const std::string& achievementId) override;
  void IncrementAchievement(const std::string& achievementId, int incrementValue) override;
  void OnSnapshotResult(const QervSnapshotResult& result);

  // Push, cross-promotion, updates.
  bool IsRequirePushPermission() override;
  void OpenPush() override;
  std::string GetPushRewardMessage(const std::string& key) override;
  std::vector<CrossInfo> GetCrossList(const std::string& type, int count) override;
  void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) override;
  std::string GetCrossRewardMessage(const std::string& key) override;
  bool IsAvailableNewVersion() override;
  void StartUpdateNewVersion() override;

  // Purchases and store queries.
  void Pay(int price, const std::string& productId, const std::string& productName,
           const std::string& productDesc) override;
  static std::string PayJson(int price, const std::string& productId, const std::string& productName,
                             const std::string& productDesc);
  void OnPayResult(const QervPayResult& result);
  void RequestProductInfo(RequestProductInfoResult complete) override;
  // The argument tells only whether the query succeeded; the product list itself does not come
  // through this call.
  void OnReqProductInfoResult(bool ok);
  void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) override;
  void OnReqSubStateResult(bool ok);

  // Asset packs.
  void RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action) override;
  std::string GetAssetPath(const std::string& packName) override;
  void RemovePack(const std::string& packName) override;
  void CancelPack(const std::string& packName) override;
  void OnFetchPadResult(const std::string& code, const std::string& data);
  static std::string ChangePackName(const std::string& packName);
  // Mirrors `from`/assets into `to`, copying only new or changed files (MD5), never outside `to`
  // and never through links. False when `from` does not exist.
  static bool CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to);
  static bool PadFileIsMatch(const std::string& a, const std::string& b);

 private:
  // Ad code should go through this accessor, because adBridge stays null until the first call
  // here.
  QervAdBridge& Ads();
  AndroidPlayerInstance& Host();
};

}  // namespace Kovrin
