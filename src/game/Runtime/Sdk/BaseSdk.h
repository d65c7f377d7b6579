/*
 * Defines the contract between the game and a platform channel as a set of virtual methods that a
 * channel overrides one by one. OnCreate() and InitSdk are the pure ones here; DemoSdk shows how
 * little a channel needs beyond them. Results come back in three ways: as return values, through
 * callbacks passed with the call, and through SdkListener for payments and gifts.
 * OnCreate(listener) therefore has to run before anything reports through SdkListener. A callback
 * may run before its call returns, as it does in DemoSdk, so callers must finish their own
 * preparation first.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Sdk/BaskSdkListener.h"
#include "Runtime/Sdk/ChannelName.h"
#include "Runtime/Sdk/KVItems.h"
#include "Runtime/Sdk/SdkClass.h"
#include "Runtime/Sdk/SdkTypes.h"
#include "engine/core/object.h"

namespace Kovrin {

// A forward declaration is enough for the reference and the Ref below; code that calls into the
// client needs its full definition.
class VoHttpClient;

// Base of every channel implementation and the default answer of each platform operation: a line
// through the SDK's log gate and a neutral result (queries false, 0 or ""; a failure callback
// without argument is called, one with a text gets "no support"), so the game runs unchanged on a
// channel that lacks a service.
class BaseSdk : public SdkClass {
 public:
  // Virtual, so deleting a channel through a BaseSdk pointer also runs the channel's own
  // destructor.
  virtual ~BaseSdk();

  // Stores the listener, then calls the channel's own OnCreate.
  void OnCreate(std::shared_ptr<BaskSdkListener> listener);
  // Empty until OnCreate(listener) has stored something here, so it must be tested before a result
  // is reported earlier than that. The pointer is shared, so the listener lives at least as long
  // as the channel holds it.
  std::shared_ptr<BaskSdkListener> SdkListener;

  // Lifecycle and login.
  virtual void OnCreate() = 0;
  // Pure because success cannot be assumed for a real channel: each one has to decide when
  // start-up is done and call one of the two.
  virtual void InitSdk(Action success, Action fail) = 0;
  // DemoSdk passes the user id first and the user name second. Both are strings, so swapping them
  // still compiles.
  virtual void LoginGoogle(ActionOf<std::string, std::string> success, Action fail);
  virtual void Login(Action success, Action fail);

  // Ads.
  virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
  // A query separate from ShowVideo: a channel that overrides only ShowVideo still answers false
  // here, and callers that ask first would not reach its video.
  virtual bool HasVideo();
  virtual bool IsClickTriggerVideo();
  virtual bool HasInters();
  // There is no failure callback, so onClose is the one signal a caller can wait for. An override
  // that cannot show anything must keep in mind that a caller may resume the game from it.
  virtual void ShowInters(const std::string& sceneName, Action onClose);
  virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
  virtual void ShowBanner(BannerType type);
  virtual void HideBanner();
  virtual bool HasBigNative();
  virtual void HideBigNative();
  virtual void ShowBigNative(const std::string& scene);
  virtual bool HasNative();
  virtual void ShowNativeAd(const std::string& scene);
  // A second virtual, independent of the form without onClose: overriding one leaves the other
  // with the base behaviour. Declaring just one in a derived class also hides the other there,
  // unless a using-declaration brings it back or the call goes through BaseSdk.
  virtual void ShowNativeAd(const std::string& scene, Action onClose);
  virtual void HideNative();
  virtual void ShowFloatIconAd(float posX, float posY);
  virtual void HideFloatIcon();
  virtual bool GetTemplateAdFlag();
  virtual void ShowTemplateAd(const std::string& scene);
  virtual void HideTemplateAd();
  virtual bool GetNativeIconFlag();
  virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
  virtual void HideNativeIcon();
  virtual bool GetNativeIcon2Flag();
  virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
  virtual void HideNativeIcon2();
  virtual bool GetBlockFlag();
  virtual void ShowBlock(const std::string& scene);
  virtual void HideBlock();
  virtual bool GetPatchAdFlag();
  // Takes a size as well as a position, four floats in a row, so the compiler cannot catch a
  // mixed-up order.
  virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                           float widthNormalize, float heightNormalize);
  virtual void HidePatchAd();

  // Exit and channel.
  virtual bool IsSupportExitRetention();
  virtual void PopUpExitRetention();
  virtual bool HasExit();
  virtual void Exit();
  virtual ChannelName GetChannelName();
  virtual bool HasGameCounsel();

  // Store pages.
  virtual void OpenReview();
  virtual void OpenNativeReview();
  virtual void OpenStore(const std::string& pkm);

  // Device and user.
  virtual std::string GetNetWorkCountryIso();
  virtual DeviceType GetDeviceType();
  virtual NetworkType GetNetworkType();
  // An optional keeps "no id" apart from an id that is an empty string; test it before reading the
  // value.
  virtual std::optional<std::string> GetSDKUserID();
  // Not the same method as GetSDKUserID despite the similar name: a channel that overrides one
  // still gives the base answer for the other.
  virtual std::optional<std::string> GetSdkUID();
  virtual std::optional<std::string> GetSDKUserPicUrl();
  virtual std::optional<std::string> GetDeviceUniqueID();
  virtual Vector2Int GetMiniGameScreenSize();

  // Screen recording.
  virtual bool CanRecord();
  // Returns nothing, so a caller cannot learn from this call whether recording began; StopRecord
  // is the one that hands back a bool.
  virtual void StartRecord();
  virtual bool StopRecord();
  virtual float GetRecordDuration();
  virtual bool CanShareRecord();
  // Three outcomes are kept apart, so a user who backs out lands in cancel and is not handled as
  // an error with a text.
  virtual void ShareRecord(Action success, ActionOf<std::string> fail, Action cancel, const std::string& title,
                           const std::vector<std::string>& topics);
  virtual void ClearRecord();

  // Customer service and shortcuts.
  virtual void OpenCustomerServiceConversation(Action success, Action fail);
  virtual bool HasCustomerServiceConversation();
  virtual void OpenCustomerService(Action success, Action fail);
  virtual bool HasCustomerService();
  virtual bool IsSupportShortcut();
  virtual void CreateShortcut(Action success, Action fail);
  virtual bool IsSupportCommonUse();
  virtual void AddCommonUse(Action success, Action fail);

  // Payment.
  virtual void Pay(int price, const std::string& productId, const std::string& productName,
                   const std::string& productDesc);
  // Neither callback carries purchase data: success has no argument and fail only a text.
  virtual void RestoreCompletedPayInfo(Action success, ActionOf<std::string> fail);
  virtual void RequestProductInfo(RequestProductInfoResult complete);
  virtual void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
  // Like Pay, takes no callback. The outcome goes through the listener instead: InvokeOnGiftResult
  // for a gift, InvokeOnPayResult for a purchase, each doing nothing if the game gave no handler.
  virtual void Gift(const std::string& giftCode);
  virtual bool CanGift();

  // Analytics.
  virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                        EventLevel level);
  virtual void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
  // The int and float forms make a double argument ambiguous: 1.5 does not compile, while 1.5f
  // picks this one and 2 picks the int form. A bool promotes to int, so true is sent as 1.
  virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
  // The level is the second argument here but the last one in the KVItems form of DoEventMultiple.
  virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                        const std::vector<SdkValue>& list);
  // Has no level parameter; a caller that needs one with a value list uses
  // DoEventMultipleWithLevel.
  virtual void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& list);
  virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
  virtual void SetUserProperty(const std::vector<SdkValue>& list);
  virtual void SetUserProperty(const KVItems& items);
  virtual void TrackUserProperty(const KVItems& items);
  virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
  // The event is an enum value, so a misspelt name fails to compile, unlike the free text that
  // Track accepts.
  virtual void TrackSpecial(SpecialEventName name, const KVItems& items, EventLevel level);

  // Sharing, game club and mini-game ranks.
  virtual void Share(const std::map<std::string, SdkValue>& data, Action success, ActionOf<int, std::string> fail);
  // Only success is reported. A caller must not block on it, since this signature offers no way to
  // say that sharing failed or was cancelled.
  virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                        Action success);
  virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
  virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& query, Action success);
  // Five strings in a row before the callback: the task id follows the image id, and ext comes
  // last.
  virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& taskId, const std::string& ext, Action success);
  // The result is a shared_ptr and can be empty, so test it before use.
  virtual std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(int left, int top, int width, int height,
                                                                 const std::string& imageUrl);
  virtual void GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypes,
                                 ActionOf<std::vector<GameClubDataByType>> success, ActionOf<std::string> fail);
  virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                               Action success, ActionOf<std::string> fail);
  virtual void GetShareTaskDetail(const std::string& taskId, ActionOf<std::vector<ShareTaskDetailInfo>> success,
                                  ActionOf<std::string> fail);
  virtual void GetRankData(const RankData& data, ActionOf<std::vector<RankResponseInfo>> success,
                           ActionOf<std::string> fail);
  virtual void UploadUserRankData(const UpScore& score, Action success, ActionOf<std::string> fail);

  // Services.
  virtual void RequestRemoteConfig(ActionOf<std::string> complete);
  // The strings and the header map are references that are only sure to live until the call
  // returns, while the callbacks are passed by value. An override that sends the request later
  // must copy what it still needs.
  virtual void HttpPost(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
                        ActionOf<std::string> fail, const StringMap& header, int timeOut);
  virtual void HttpGet(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
                       const StringMap& header, int timeOut);
  // Shares its parameters and int result with the static ShowToastOverlay, but can be replaced by
  // a channel.
  virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);
  virtual void CloudArchive_Initialize(Action success, ActionOf<std::string> fail);
  virtual void CloudArchive_GetKeys(ActionOf<CloudArchiveGetKeysResult> success, ActionOf<std::string> fail);
  virtual void CloudArchive_GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult> success,
                                    ActionOf<std::string> fail);
  // Returns nothing and takes no callback, so a failed write cannot be reported to the caller from
  // here.
  virtual void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
  virtual void CloudArchive_UploadSync();
  virtual bool IsSeaApp();
  // Takes the same callbacks as the static ServerTime; this one is the channel's to override.
  virtual void GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail);
  virtual void GetIp(ActionOf<std::string> success, ActionOf<std::string> fail);

  // Mini-game platform.
  virtual bool HasMoreGame();
  virtual void OpenMoreGame();
  virtual bool GetSpecialGameSwitch();
  virtual bool IsEnterFromSidebar();
  virtual bool IsSupportSidebar();
  virtual void NavigateToSidebar(Action success, ActionOf<std::string> fail);
  virtual void SkipSubscribePage();

  // App services.
  virtual std::vector<std::string> GetAAAndroidBundleFiles();
  virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
  virtual void ShowPrivacy();
  virtual bool IsEURegion();
  virtual void GetGameJson(const std::string& matchVersion, ActionOf<std::string> callback);
  virtual bool IsSupportPrivacyBtn();
  virtual void OpenWifiSettings();
  virtual void OpenPhoneSettings();
  virtual void PhoneVibrate(const std::string& type);
  virtual void GetFeatureWhitelist(ActionOf<std::vector<std::string>> success, Action fail);
  // One callback serves both outcomes, with a bool and a text in place of a success and fail pair,
  // so the receiver has to look at the bool.
  virtual void SetImRankData(const ImRankData& data, ActionOf<bool, std::string> action);
  virtual void ShowImRankList(const ImRankListInfo& info, ActionOf<bool, std::string> action);
  // With no failure callback, a failed delivery can only be told through the two strings.
  virtual void RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action);
  virtual std::string GetAssetPath(const std::string& packName);
  virtual void RemovePack(const std::string& packName);
  virtual void CancelPack(const std::string& packName);
  virtual std::optional<DeviceInfo> GetDeviceInfo();
  virtual void GetSubsidyInfo(ActionOf<SubsidyInfoResult> success, ActionOf<std::string> fail);
  virtual SafeArea GetSafeArea();

  // Rewarded interstitials.
  virtual void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
  // Goes with ShowRewardInters, which takes success and fail where ShowInters has just onClose, so
  // a caller can tie a reward to the outcome.
  virtual bool HasRewardInters();

  // Games services.
  virtual void LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> callback);
  // There is no separate failure path: a caller has to read the outcome from the result object, as
  // with SaveSnapshot.
  virtual void LoadSnapshot(ActionOf<LoadSnapshotResult> callback);
  virtual void SaveSnapshot(const std::string& data, ActionOf<SaveSnapshotResult> callback);
  virtual void SubmitScore(const std::string& leaderboardId, int64_t score);
  virtual void ShowLeaderboard(const std::string& leaderboardId);
  virtual void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                 LeaderboardCollection collection,
                                                 ActionOf<CurrentPlayerLeaderboardScoreLoadResult> callback);
  virtual void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                             LeaderboardCollection collection, int maxResults, bool forceReload,
                             ActionOf<TopScoresLoadResult> callback);
  virtual void ShowAchievements();
  virtual void UnlockAchievement(const std::string& achievementId);
  virtual void IncrementAchievement(const std::string& achievementId, int incrementValue);

  // Push, cross-promotion and updates.
  virtual bool IsRequirePushPermission();
  virtual void OpenPush();
  virtual std::string GetPushRewardMessage(const std::string& key);
  virtual std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
  virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
  virtual std::string GetCrossRewardMessage(const std::string& key);
  virtual bool IsAvailableNewVersion();
  virtual void StartUpdateNewVersion();

  // Subscribe messages and feed play.
  virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds, ActionOf<StringMap> success,
                                       ActionOf<int, std::string> fail);
  // Empty when there is no launch information, so callers must test it before reading.
  virtual std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
  virtual void ReportGameReadyForFeedDirectPlay(int64_t costTimeMs);
  virtual void CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, ActionOf<bool> success,
                                                     ActionOf<int, std::string> fail);
  virtual void RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds, bool isAllScene,
                                                 ActionOf<bool> success, ActionOf<int, std::string> fail);

  virtual void SetInOutCallback(ActionOf<std::string> callback);

  // The default work the facade also does without an implementation.
  static Vector2Int ScreenSize();
  // Static, so it works with no channel object, and a channel cannot override it.
  static int ShowToastOverlay(const std::string& text, bool blocksRaycasts, float duration);
  static void ServerTime(ActionOf<int64_t> success, ActionOf<std::string> fail);
  // The client address; an empty one becomes "127.0.0.1".
  static void ClientAddress(ActionOf<std::string> success, ActionOf<std::string> fail);

 protected:
  // The base's own HTTP client, made on first use.
  VoHttpClient& httpClient();

 private:
  // Private, so channels reach the client through httpClient(), which fills this on first use;
  // reading it directly could find it still empty.
  engine::Ref<VoHttpClient> httpClient_;
};

}  // namespace Kovrin
