/*
 * Gives the game one entry point for ads, payment, analytics, cloud saves and other platform
 * services, whichever channel is configured. A call enters through the singleton component and
 * goes on to the BaseSdk implementation held in sdk. Outcomes come back through callbacks handed
 * in with the call, through the static events, or through result handler classes made by name.
 * CreateInstance joins the name table to typed code: it looks up a class, makes a new object and
 * checks that the object really is the type asked for. An implementation has to be bound before
 * any operation can be forwarded to it.
 */
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Runtime/Sdk/AppConfig.h"
#include "Runtime/Sdk/BaseSdk.h"
#include "Runtime/Sdk/SdkClass.h"
#include "Runtime/Sdk/SdkEvent.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Kovrin {

// These two types appear below only as engine::Ref arguments and as a reference return type, so a
// declaration is enough. Code that uses their members needs their own headers.
class LocalHostCloudArchiveServer;
class VoHttpClient;

// One row of the channel binding table.
struct SDKBindingItem {
  // For CreateInstance to build the class of a row, this must name a class listed in SdkTypes(),
  // such as "Kovrin.QervGoogleSdk".
  std::string ClassFullName;
  // Defaults to false, so a row that leaves it out counts as having no cloud save of its own and
  // makes UseLocalHostCloudArchiveServer() answer true.
  bool IsSupportCloudArchive = false;
  std::string Abbreviation;
};

// The platform SDK facade: one component on the persistent object "KovrinSdk", created on first
// access of Instance(), that binds the configured channel to its implementation and forwards every
// platform operation to it.
class KovrinSdk : public engine::Component {
 public:
  // Both constants repeat the text of a fullName in SdkTypes(). Change the two places together,
  // because CreateInstance throws for a name that the lookup can't find.
  static constexpr const char* PAY_RESULT_CLASS_NAME = "Kovrin.KovrinSdkPayResult";
  static constexpr const char* GIFT_RESULT_CLASS_NAME = "Kovrin.KovrinSdkGiftResult";

  // The singleton; made and started (Init) on first access. Init's errors pass to the caller.
  static KovrinSdk* Instance();
  // Asking Instance() can't answer this question, since that call creates the object and starts it
  // when there is none yet.
  static bool HasInstance();
  static void SetInstanceNull();
  static AppChannel Channel();
  // The map holds at most one row per channel and may hold none for the configured one, so look
  // rows up with find(). The map is const, which rules out operator[], and at() throws for a
  // missing channel.
  static const std::map<AppChannel, SDKBindingItem>& SdkBindings();

  // The log gate: writes "[KovrinSdk] " + content to the engine log while LOG_MODE is on, with
  // tokens, passwords and secrets in the content redacted.
  static void Log(const std::string& content);
  static bool LOG_MODE();
  // When false, user properties are not reported.
  static bool UserPropertyIsEnable();
  static void SetUserPropertyIsEnable(bool on);

  // The events are handed out by reference so that callers can Add and Remove listeners. A
  // listener stays until Remove is called with the id Add returned, so an object captured by a
  // listener must outlive it or remove it first. Invoke walks a copy of the list: a listener
  // removed during a round is still called in that round, and one added during it waits for the
  // next.
  static SdkEvent<>& OnVideoRewardSuccessEvent();
  static SdkEvent<>& OnCloudArchiveSyncBeginEvent();
  static SdkEvent<>& OnCloudArchiveSyncEndEvent();
  // Unlike the three events above, this one hands its listeners a value. They all receive the same
  // bool, copied for each call.
  static SdkEvent<bool>& OnIOSPauseGameEvent();
  static void InvokeOnCloudArchiveSyncBegin();
  static void InvokeOnCloudArchiveSyncEnd();
  static void InvokeIOSPauseEvent(bool pause);

  // Class lookup by name over the SDK's fixed class table.
  static const SdkType* GetTypeByFullName(const std::string& fullName);
  // A null result means that no class was found. CreateInstance turns it into an exception, while
  // direct callers have to test for it.
  static const SdkType* GetType(const std::string& typeName);
  // Creates the class by name; throws std::runtime_error when it is missing or not a T.
  template <class T>
  static std::shared_ptr<T> CreateInstance(const std::string& className);

  // True when the configured channel has no binding row, or its row has no cloud save of its own.
  static bool UseLocalHostCloudArchiveServer();

  // Instance fields.
  Action videoSuccess, videoFail;
  // Each of these fields has room for one callback, so storing a new one drops the one before
  // without calling it. Test a field before calling it, because an empty std::function throws
  // std::bad_function_call.
  Action intersClose, interOnShow;
  // Null until an implementation is assigned. The type is the base class, so operations reach the
  // channel's own code through virtual calls.
  std::shared_ptr<BaseSdk> sdk;
  std::shared_ptr<BaskSdkListener> sdkListener;
  engine::Ref<LocalHostCloudArchiveServer> localHostCloudArchiveServer;
  engine::Ref<VoHttpClient> httpClient;

  ChannelName GetChannelName();
  std::string GetVersionCode();
  // The answer is fixed, so a caller's branch for development builds is not taken on any channel.
  bool IsDevelopment() const { return false; }

  // Scaled-time delayed calls on this component.
  void WaitTo(float time, Action callback);
  // With scaled time, slowing the game stretches the delay: at half speed a delay of 2 lasts 4
  // real seconds, and while the time scale is zero the callback does not come due.
  void StartDelayedCallback(float delay, Action callback);

  // ---- platform operations (forwarded to the bound implementation) ----
  void InitSdk(Action success = {}, Action fail = {});
  void LoginGoogle(ActionOf<std::string, std::string> success, Action fail);
  void Login(Action success, Action fail);

  void ShowVideo(const std::string& sceneName, Action success, Action fail);
  bool GetVideoFlag();
  bool HasVideo();  // obsolete: logs and forwards
  bool IsClickTriggerVideo();
  bool GetIntersFlag();
  bool HasInters();  // obsolete
  void ShowInters(const std::string& sceneName, Action onClose);
  void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
  void OnRewardVideoCallBack(bool success);
  void InvokeVideoSuccess();
  void InvokeVideoFail();
  void OnExtraCallBack(int code, const std::string& data);
  void ShowBanner(BannerType type);
  void HideBanner();
  bool GetBigNativeFlag();
  bool HasBigNative();  // obsolete
  void HideBigNative();
  void ShowBigNative();
  void ShowBigNative(const std::string& scene);
  bool GetNativeFlag();
  bool HasNative();
  // onClose may be left out and is then an empty function, so it has to be tested before it is
  // called. The same holds for both arguments of InitSdk.
  void ShowNativeAd(const std::string& scene, Action onClose = {});
  void HideNative();
  void ShowFloatIconAd(float posX, float posY);
  void HideFloatIcon();
  bool GetTemplateAdFlag();
  void ShowTemplateAd(const std::string& scene);
  void HideTemplateAd();
  bool GetNativeIconFlag();
  void ShowNativeIcon(const std::string& scene, float spx, float spy);
  void HideNativeIcon();
  bool GetNativeIcon2Flag();
  void ShowNativeIcon2(const std::string& scene, float spx, float spy);
  void HideNativeIcon2();
  bool GetBlockFlag();
  void ShowBlock(const std::string& scene);
  void HideBlock();
  bool GetPatchAdFlag();
  void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                   float heightNormalize);
  void HidePatchAd();
  void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
  bool GetRewardIntersFlag();

  bool IsSupportExitRetention();
  void PopUpExitRetention();
  bool HasExit();
  void Exit();
  bool HasGameCounsel();

  void OpenReview();
  void OpenNativeReview();
  void OpenStore(const std::string& pkm);

  std::string GetNetWorkCountryIso();
  DeviceType GetDeviceType();
  NetworkType GetNetworkType();
  std::string GetSDKUserID();
  std::string GetSdkUID();
  std::string GetSDKUserPicUrl();
  std::string GetDeviceUniqueID();
  Vector2Int GetMiniGameScreenSize();

  bool CanRecord();
  void StartRecord();
  bool StopRecord();
  float GetRecordDuration();
  bool CanShareRecord();
  // A cancelled share is reported apart from a failed one: cancel takes no argument, while fail
  // receives a string. A caller that waits for the end of the share has to handle all three
  // callbacks.
  void ShareRecord(Action success, ActionOf<std::string> fail, Action cancel, const std::string& title,
                   const std::vector<std::string>& topics);
  void ClearRecord();

  void OpenCustomerServiceConversation(Action success, Action fail);
  bool HasCustomerServiceConversation();
  void OpenCustomerService(Action success, Action fail);
  bool HasCustomerService();
  bool IsSupportShortcut();
  void CreateShortcut(Action success, Action fail);
  bool IsSupportCommonUse();
  void AddCommonUse(Action success, Action fail);

  // Takes no callbacks and returns nothing, so the code that starts a payment can't learn its
  // outcome from this call. PAY_RESULT_CLASS_NAME names the class that handles pay results.
  void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
  void RestoreCompletedPayInfo(Action success, ActionOf<std::string> fail);
  // One callback serves both outcomes. Its bool tells a failed request from a successful one that
  // found no products, which an empty list alone can't do. The list arrives as a const reference,
  // so copy whatever is needed after the callback returns.
  void RequestProductInfo(RequestProductInfoResult complete);
  // Reports in the same way as RequestProductInfo: check the bool before reading an empty list as
  // "no subscriptions".
  void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
  void Gift(const std::string& giftCode);
  bool CanGift();

  // Analytics. A null value is sent as the number 1.
  void Track(const std::string& eventName, const std::string& field, const SdkValue& value, EventLevel level);
  void Track(const std::string& eventName, const KVItems& items, EventLevel level);
  void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
  void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
  // Pass a float literal such as 1.5f. A plain 1.5 is a double, which converts equally well to int
  // and to float, so the call would be ambiguous and not compile.
  void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
  void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<SdkValue>* list);
  void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>* list);
  void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
  void TrackUserProperty(const KVItems& items);
  void TrackUserProperty(const std::string& property, const SdkValue& value);
  void SetUserProperty(const KVItems& items);
  void SetUserProperty(const std::vector<SdkValue>* list);
  void TrackSpecial(SpecialEventName name, const KVItems& items, EventLevel level);

  void Share(Action success, ActionOf<int, std::string> fail);
  // Only success has a callback here, as in ShareAppWithQuery and ShareAppWithTask. Don't make the
  // game wait for it, because these calls have no way to report a failure; Share does, with a code
  // and a text.
  void ShareApp(const std::string& title, const std::string& imageUrl, Action success);
  void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
  void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                         const std::string& query, Action success);
  void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                        const std::string& taskId, const std::string& ext, Action success);
  std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(int left, int top, int width, int height,
                                                         const std::string& imageUrl);
  void GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypes,
                         ActionOf<std::vector<GameClubDataByType>> success, ActionOf<std::string> fail);
  void GetWxGameClubDataJoinTime(ActionOf<int64_t> success, Action fail);
  void GetWxGameClubDataPostLikeNumber(ActionOf<int64_t> success, Action fail);
  void GetWxGameClubDataPostPublishNumber(ActionOf<int64_t> success, Action fail);
  void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action success,
                       ActionOf<std::string> fail);
  void GetShareTaskDetail(const std::string& taskId, ActionOf<std::vector<ShareTaskDetailInfo>> success,
                          ActionOf<std::string> fail);
  void GetRankData(const RankData& data, ActionOf<std::vector<RankResponseInfo>> success, ActionOf<std::string> fail);
  void UploadUserRankData(const UpScore& score, Action success, ActionOf<std::string> fail);
  static std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& list);

  // Remote configuration: the answer, or "" once `timeOut` seconds of scaled time have passed,
  // whichever comes first; the later one is dropped.
  void RequestRemoteConfig(ActionOf<std::string> complete, float timeOut);
  void HttpPost(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
                ActionOf<std::string> fail, const StringMap& header = {}, int timeOut = 0);
  void HttpGet(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
               const StringMap& header = {}, int timeOut = 0);
  int ShowToast(const std::string& text, bool blocksRaycasts = false, float duration = 2);
  bool IsSeaApp();
  void GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail);
  void GetIp(ActionOf<std::string> success, ActionOf<std::string> fail);

  void CloudArchive_Initialize(Action success, ActionOf<std::string> fail);
  void CloudArchive_GetKeys(ActionOf<CloudArchiveGetKeysResult> success, ActionOf<std::string> fail);
  void CloudArchive_GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult> success,
                            ActionOf<std::string> fail);
  // Neither this call nor CloudArchive_UploadSync returns a value or takes a callback, so the
  // caller can't tell from them whether the data was stored. The sync begin and end events carry
  // no result either.
  void CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content);
  void CloudArchive_UploadSync();

  bool HasMoreGame();
  void OpenMoreGame();
  bool GetSpecialGameSwitch();
  bool IsEnterFromSidebar();
  bool IsSupportSidebar();
  void NavigateToSidebar(Action success, ActionOf<std::string> fail);
  void SkipSubscribePage();

  std::vector<std::string> GetAAAndroidBundleFiles();
  std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
  void ShowPrivacy();
  bool IsEURegion();
  // The callback receives only a string, so there is no separate signal for a failure.
  void GetGameJson(const std::string& matchVersion, ActionOf<std::string> callback);
  bool IsSupportPrivacyBtn();
  void OpenWifiSettings();
  void OpenPhoneSettings();
  void PhoneVibrate(const std::string& type);
  void GetFeatureWhitelist(ActionOf<std::vector<std::string>> success, Action fail);
  void SetImRankData(const ImRankData& data, ActionOf<bool, std::string> action);
  void ShowImRankList(const ImRankListInfo& info, ActionOf<bool, std::string> action);
  void RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action);
  std::string GetAssetPath(const std::string& packName);
  void RemovePack(const std::string& packName);
  void CancelPack(const std::string& packName);
  // An empty optional means there is no device information, which differs from a DeviceInfo whose
  // fields are all at their defaults. Test it before use, since dereferencing an empty optional is
  // undefined behaviour.
  std::optional<DeviceInfo> GetDeviceInfo();
  void GetSubsidyInfo(ActionOf<SubsidyInfoResult> success, ActionOf<std::string> fail);
  SafeArea GetSafeArea();

  // The games services calls that take a callback use a single one for success and failure alike.
  // Read the code in the result before relying on its other fields.
  void LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> callback);
  void LoadSnapshot(ActionOf<LoadSnapshotResult> callback);
  void SaveSnapshot(const std::string& data, ActionOf<SaveSnapshotResult> callback);
  void SubmitScore(const std::string& leaderboardId, int64_t score);
  void ShowLeaderboard(const std::string& leaderboardId);
  void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                         LeaderboardCollection collection,
                                         ActionOf<CurrentPlayerLeaderboardScoreLoadResult> callback);
  void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection collection,
                     int maxResults, bool forceReload, ActionOf<TopScoresLoadResult> callback);
  void ShowAchievements();
  void UnlockAchievement(const std::string& achievementId);
  void IncrementAchievement(const std::string& achievementId, int incrementValue);

  bool IsRequirePushPermission();
  void OpenPush();
  std::string GetPushRewardMessage(const std::string& key);
  std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
  void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
  std::string GetCrossRewardMessage(const std::string& key);
  bool IsAvailableNewVersion();
  void StartUpdateNewVersion();

  void RequestSubscribeMessage(const std::vector<std::string>& tmplIds, ActionOf<StringMap> success,
                               ActionOf<int, std::string> fail);
  // Returns an optional, so a launch without such information can be told apart from one whose
  // gameScene is 0.
  std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
  void ReportGameReadyForFeedDirectPlay(int64_t costTimeMs);
  void CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, ActionOf<bool> success,
                                             ActionOf<int, std::string> fail);
  void RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds, bool isAllScene,
                                         ActionOf<bool> success, ActionOf<int, std::string> fail);
  void SetInOutCallback(ActionOf<std::string> callback);

 private:
  // Runs within the first Instance() call, so whichever caller comes first bears its cost and its
  // errors.
  void Init();
  void TryOpenDebugMode();
  void BuildSdkInstance();
  // A reference can't be null, so this has to have a client to return even while httpClient is
  // still unset.
  VoHttpClient& OwnHttpClient();
  static std::string DeviceId();
};

namespace detail {
// Supplies the type name for the error text of CreateInstance. The branch is chosen at compile
// time; a type without its own branch falls back to typeid, whose text depends on the compiler and
// may be hard to read. Add a branch when CreateInstance is used with a new interface.
template <class T>
const char* SdkTypeName() {
  // The comparison is exact, so a class derived from BaseSdk does not match the "BaseSdk" branch
  // and gets its typeid name.
  if constexpr (std::is_same_v<T, IOnPayResult>)
    return "IOnPayResult";
  else if constexpr (std::is_same_v<T, IOnGiftResult>)
    return "IOnGiftResult";
  else if constexpr (std::is_same_v<T, BaseSdk>)
    return "BaseSdk";
  else
    return typeid(T).name();
}
}  // namespace detail

// Every successful call runs the factory and gives a new object; nothing is cached. It is defined
// in the header because each T needs its own instantiation at the place of use.
template <class T>
std::shared_ptr<T> KovrinSdk::CreateInstance(const std::string& className) {
  // The pointer refers to a table entry that this function does not own, so it is only read and
  // never deleted.
  const SdkType* type = GetType(className);
  if (!type) throw std::runtime_error("class not found: " + className);
  // The table knows its objects only as SdkClass, so the real type is checked at run time. The
  // cast also reaches an interface that does not itself derive from SdkClass, provided the object
  // implements both. On success the result shares ownership; on failure it is null and the new
  // object is destroyed at the end of this statement.
  auto made = std::dynamic_pointer_cast<T>(type->create());
  // Reached when the class exists but is the wrong kind, for example when a pay result class is
  // requested as a BaseSdk it doesn't derive from. The Chinese text says that the class can't be
  // converted to the wanted type and asks whether it has been included.
  if (!made)
    throw std::runtime_error(className + " 不可转为 " + detail::SdkTypeName<T>() + ",请检查是否引入" + className);
  return made;
}

}  // namespace Kovrin
