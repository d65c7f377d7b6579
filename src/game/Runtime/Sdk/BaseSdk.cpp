/*
 * Supplies the default answers of the SDK interface for channels that lack a feature. Most methods
 * log the call and return false, an empty value or a failure callback, so game code can call them
 * without asking which channel it runs on. Callbacks that are answered here run before the method
 * returns. A smaller group does real work: HTTP requests, toasts, server time, client address,
 * screen size and quitting go on to the engine or to shared helpers. The listener and the HTTP
 * client are the state used here.
 */
#include "Runtime/Sdk/BaseSdk.h"

#include <set>

#include "Runtime/CommonTool.h"
#include "Runtime/HttpApi.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Runtime/Sdk/KovrinToastGui.h"
#include "Runtime/VoHttpClient.h"
#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/render/display.h"

namespace Kovrin {

namespace {
// These notices only word the log line and steer nothing. In order they mean empty implementation,
// not implemented, not supported, returns false by default, and failure callback triggered.
constexpr const char* kNoImpl = "空实现！";
constexpr const char* kNotImpl = "未实现！";
constexpr const char* kNoSupport = "不支持！";
constexpr const char* kFalse = "默认返回:false";
constexpr const char* kFail = "触发失败回调";

// The guard saves joining the pieces, but args was already built by the caller.
void Note(const std::string& op, const char* notice, const std::string& args = {}) {
  if (!KovrinSdk::LOG_MODE()) return;  // the line is only built when it is logged
  KovrinSdk::Log("[BaseSdk] " + op + " " + notice + (args.empty() ? "" : " " + args));
}
// Logs and answers in one step, so the many feature queries below fit on one line.
bool False(const char* op) {
  Note(op, kFalse);
  return false;
}
// An empty callback is skipped, here and in the template below, so callers may leave out the ones
// they do not need.
void Call(const Action& a) {
  if (a) a();
}
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}
// Stands in for the user, SDK and advertising ids further down, so those defaults all carry the
// same value on a device.
std::string DeviceId() { return engine::Device::deviceUniqueIdentifier(); }
}  // namespace

BaseSdk::~BaseSdk() = default;

// The listener is stored first, so the OnCreate without arguments can already use it.
void BaseSdk::OnCreate(std::shared_ptr<BaskSdkListener> listener) {
  SdkListener = std::move(listener);
  OnCreate();
}

// Created on first use and then shared by later requests of this object, so an object that sends
// no request creates no client.
VoHttpClient& BaseSdk::httpClient() {
  if (!httpClient_) httpClient_ = VoHttpClient::CreateInstance();
  return *httpClient_;
}

// The success callback has no name because it is not used: the login fails at once, and fail runs
// before the method returns.
void BaseSdk::LoginGoogle(ActionOf<std::string, std::string>, Action fail) {
  Note("LoginGoogle", kFail);
  Call(fail);
}
void BaseSdk::Login(Action, Action fail) {
  Note("Login", kFail);
  Call(fail);
}

// Only fail runs, so no reward can be granted through this default.
void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
  Note("ShowVideo", kFail, sceneName);
  Call(fail);
}
bool BaseSdk::HasVideo() { return False("HasVideo"); }
bool BaseSdk::IsClickTriggerVideo() { return False("IsClickTriggerVideo"); }
bool BaseSdk::HasInters() { return False("HasInters"); }
// Reports the ad as closed straight away, so a game that waits for the close goes on without an
// ad.
void BaseSdk::ShowInters(const std::string& sceneName, Action onClose) {
  Note("ShowInters", kNotImpl, sceneName);
  Call(onClose);
}
// Runs onShow before onClose, the order a shown ad would have, so code that pauses on show and
// resumes on close stays balanced.
void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  Note("ShowInterstitial", kNotImpl, sceneName);
  Call(onShow);
  Call(onClose);
}
// The enum is logged as its number.
void BaseSdk::ShowBanner(BannerType type) { Note("ShowBanner", kNoImpl, std::to_string(static_cast<int>(type))); }
void BaseSdk::HideBanner() { Note("HideBanner", kNoImpl); }
bool BaseSdk::HasBigNative() { return False("HasBigNative"); }
void BaseSdk::HideBigNative() { Note("HideBigNative", kNoImpl); }
void BaseSdk::ShowBigNative(const std::string& scene) { Note("ShowBigNative", kNoImpl, scene); }
bool BaseSdk::HasNative() { return False("HasNative"); }
void BaseSdk::ShowNativeAd(const std::string& scene) { Note("ShowNativeAd", kNoImpl, scene); }
// Unlike the overload without a callback, this one must answer, so it reports the close at once.
void BaseSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  Note("ShowNativeAd", kNotImpl, scene);
  Call(onClose);
}
void BaseSdk::HideNative() { Note("HideNative", kNoImpl); }
void BaseSdk::ShowFloatIconAd(float posX, float posY) {
  Note("ShowFloatIconAd", kNoImpl, ToText(posX) + "," + ToText(posY));
}
void BaseSdk::HideFloatIcon() { Note("HideFloatIcon", kNoImpl); }
bool BaseSdk::GetTemplateAdFlag() { return False("GetTemplateAdFlag"); }
void BaseSdk::ShowTemplateAd(const std::string& scene) { Note("ShowTemplateAd", kNoImpl, scene); }
void BaseSdk::HideTemplateAd() { Note("HideTemplateAd", kNoImpl); }
bool BaseSdk::GetNativeIconFlag() { return False("GetNativeIconFlag"); }
// The two position values are ignored and do not appear in the log.
void BaseSdk::ShowNativeIcon(const std::string& scene, float, float) { Note("ShowNativeIcon", kNoImpl, scene); }
void BaseSdk::HideNativeIcon() { Note("HideNativeIcon", kNoImpl); }
bool BaseSdk::GetNativeIcon2Flag() { return False("GetNativeIcon2Flag"); }
void BaseSdk::ShowNativeIcon2(const std::string& scene, float, float) { Note("ShowNativeIcon2", kNoImpl, scene); }
void BaseSdk::HideNativeIcon2() { Note("HideNativeIcon2", kNoImpl); }
bool BaseSdk::GetBlockFlag() { return False("GetBlockFlag"); }
void BaseSdk::ShowBlock(const std::string& scene) { Note("ShowBlock", kNoImpl, scene); }
void BaseSdk::HideBlock() { Note("HideBlock", kNoImpl); }
bool BaseSdk::GetPatchAdFlag() { return False("GetPatchAdFlag"); }
// Neither the ad type nor the four numbers are used; only the scene is logged.
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType, float, float, float, float) {
  Note("ShowPatchAd", kNoImpl, scene);
}
void BaseSdk::HidePatchAd() { Note("HidePatchAd", kNoImpl); }

bool BaseSdk::IsSupportExitRetention() { return False("IsSupportExitRetention"); }
void BaseSdk::PopUpExitRetention() { Note("PopUpExitRetention", kNoImpl); }
// The one feature query here that answers true, because the Exit below really works.
bool BaseSdk::HasExit() {
  Note("HasExit", "默认返回:true");
  return true;
}
void BaseSdk::Exit() {
  Note("Exit", "退出应用");
  // Without a current engine there is nothing to quit, and the call ends after the log line.
  if (auto* e = engine::Engine::Current()) e->Quit();
}
// Unknown here is a ChannelName value, a different type from the AppChannel value of the same
// name.
ChannelName BaseSdk::GetChannelName() {
  Note("GetChannelName", "默认返回:Unknown");
  return ChannelName::Unknown;
}
bool BaseSdk::HasGameCounsel() { return False("HasGameCounsel"); }

void BaseSdk::OpenReview() { Note("OpenReview", kNoImpl); }
void BaseSdk::OpenNativeReview() { Note("OpenNativeReview", kNoImpl); }
void BaseSdk::OpenStore(const std::string& pkm) { Note("OpenStore", kNoImpl, pkm); }

std::string BaseSdk::GetNetWorkCountryIso() {
  Note("GetNetWorkCountryIso", "默认返回:unknown");
  return "unknown";
}
// Only Android is recognised; on other platforms the answer is UnKnown.
DeviceType BaseSdk::GetDeviceType() {
  DeviceType t = CommonTool::IsAndroidPlatform() ? DeviceType::Android : DeviceType::UnKnown;
  Note("GetDeviceType", "默认返回:", std::to_string(static_cast<int>(t)));
  return t;
}
// Separates offline from online only: a reachability of 0 gives NO, and other values give UnKnown
// because the kind of connection is not looked at.
NetworkType BaseSdk::GetNetworkType() {
  if (engine::Device::internetReachability() == 0) return NetworkType::NO;
  Note("GetNetworkType", "默认返回:UnKnown");
  return NetworkType::UnKnown;
}
// Uses the device identifier as the user id, so the id belongs to the device and not to an
// account.
std::optional<std::string> BaseSdk::GetSDKUserID() {
  Note("GetSDKUserID", "=", DeviceId());
  return DeviceId();
}
std::optional<std::string> BaseSdk::GetSdkUID() {
  Note("GetSdkUID", "=", DeviceId());
  return DeviceId();
}
// The optional holds an empty string and is not nullopt, so callers must test the text as well.
std::optional<std::string> BaseSdk::GetSDKUserPicUrl() {
  Note("GetSDKUserPicUrl", kNoImpl);
  return std::string();
}
std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
  Note("GetDeviceUniqueID", "=", DeviceId());
  return DeviceId();
}
// Falls back to the full engine screen size despite the "not supported" notice in the log.
Vector2Int BaseSdk::GetMiniGameScreenSize() {
  Note("GetMiniGameScreenSize", kNoSupport);
  return ScreenSize();
}

bool BaseSdk::CanRecord() { return False("CanRecord"); }
void BaseSdk::StartRecord() { Note("StartRecord", kNoImpl); }
bool BaseSdk::StopRecord() { return False("StopRecord"); }
float BaseSdk::GetRecordDuration() {
  Note("GetRecordDuration", kNoImpl);
  return 0;
}
bool BaseSdk::CanShareRecord() { return False("CanShareRecord"); }
// Answers through fail with a short reason; the other two callbacks and the list are ignored.
void BaseSdk::ShareRecord(Action, ActionOf<std::string> fail, Action, const std::string& title,
                          const std::vector<std::string>&) {
  Note("ShareRecord", kFail, title);
  Call(fail, std::string("no support"));
}
void BaseSdk::ClearRecord() { Note("ClearRecord", kNoImpl); }

// Fails at once, matching the false from HasCustomerServiceConversation.
void BaseSdk::OpenCustomerServiceConversation(Action, Action fail) {
  Note("OpenCustomerServiceConversation", kFail);
  Call(fail);
}
bool BaseSdk::HasCustomerServiceConversation() { return False("HasCustomerServiceConversation"); }
void BaseSdk::OpenCustomerService(Action, Action fail) {
  Note("OpenCustomerService", kFail);
  Call(fail);
}
bool BaseSdk::HasCustomerService() { return False("HasCustomerService"); }
bool BaseSdk::IsSupportShortcut() { return False("IsSupportShortcut"); }
// Fails at once, in line with IsSupportShortcut.
void BaseSdk::CreateShortcut(Action, Action fail) {
  Note("CreateShortcut", kFail);
  Call(fail);
}
bool BaseSdk::IsSupportCommonUse() { return False("IsSupportCommonUse"); }
void BaseSdk::AddCommonUse(Action, Action fail) {
  Note("AddCommonUse", kFail);
  Call(fail);
}

// Only logs a simulated failed purchase. It calls KovrinSdk::Log directly and so does not pass the
// LOG_MODE test in Note. Neither the listener nor a callback is told.
void BaseSdk::Pay(int price, const std::string& productId, const std::string& productName,
                  const std::string& productDesc) {
  KovrinSdk::Log("[BaseSdk] Pay 未实现！ 模拟购买失败 productId：" + productId + " productName：" + productName +
                 " productDesc：" + productDesc + " price：" + std::to_string(price));
}
// Nothing can be restored here, so fail gets a reason and the success callback stays unused.
void BaseSdk::RestoreCompletedPayInfo(Action, ActionOf<std::string> fail) {
  Note("RestoreCompletedPayInfo", kFail);
  Call(fail, std::string("no support in  current app channel"));
}
// Answers false with an empty list before returning, so the caller need not handle a missing
// reply.
void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
  Note("RequestProductInfo", kNotImpl);
  Call(complete, false, std::vector<ProductInfo>{});
}
// The unnamed flag for a fresh request changes nothing, as no cache is kept here.
void BaseSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool) {
  Note("RequestSubscribeStates", kNotImpl);
  Call(complete, false, std::vector<SubscribeState>{});
}
void BaseSdk::Gift(const std::string& giftCode) { Note("Gift", kNoImpl, giftCode); }
bool BaseSdk::CanGift() { return False("CanGift"); }

// The three overloads differ only in how the value becomes text; a field "level" with value 3 is
// logged as "level=3". Nothing is sent and the event level is ignored.
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel) {
  Note("DotEvent", kNoImpl, eventName + " " + field + "=" + value);
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel) {
  Note("DotEvent", kNoImpl, eventName + " " + field + "=" + std::to_string(value));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel) {
  Note("DotEvent", kNoImpl, eventName + " " + field + "=" + ToText(value));
}
// Only the event name is logged; the values are dropped, as in the other multi-value calls below.
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel, const std::vector<SdkValue>&) {
  Note("DoEventMultipleWithLevel", kNoImpl, eventName);
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>&) {
  Note("DoEventMultiple", kNoImpl, eventName);
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems&, EventLevel) {
  Note("DoEventMultiple", kNoImpl, eventName);
}
void BaseSdk::SetUserProperty(const std::vector<SdkValue>&) { Note("SetUserProperty", kNoImpl); }
void BaseSdk::SetUserProperty(const KVItems&) { Note("SetUserProperty", kNoImpl); }
void BaseSdk::TrackUserProperty(const KVItems&) { Note("TrackUserProperty", kNoImpl); }
void BaseSdk::Track(const std::string& eventName, const KVItems&, EventLevel) { Note("Track", kNoImpl, eventName); }
// The special event is logged as its enum number, not by name.
void BaseSdk::TrackSpecial(SpecialEventName name, const KVItems&, EventLevel) {
  Note("TrackSpecial", kNoImpl, std::to_string(static_cast<int>(name)));
}

// Fails with code -1 and a message saying that sharing is not supported.
void BaseSdk::Share(const std::map<std::string, SdkValue>&, Action, ActionOf<int, std::string> fail) {
  Note("Share", kFail);
  Call(fail, -1, std::string("不支持分享"));
}
// The callback is unnamed and not called, so a caller must not wait for it.
void BaseSdk::ShareApp(const std::string& title, const std::string&, const std::string&, Action) {
  Note("ShareApp", kNoImpl, title);
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string&, const std::string&) {
  Note("SetShareStyle", kNoImpl, title);
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string&, const std::string&,
                                const std::string& query, Action) {
  Note("ShareAppWithQuery", kNoImpl, title + " " + query);
}
void BaseSdk::ShareAppWithTask(const std::string& title, const std::string&, const std::string&,
                               const std::string& taskId, const std::string&, Action) {
  Note("ShareAppWithTask", kNoImpl, title + " " + taskId);
}
std::shared_ptr<IWXGameClubBtn> BaseSdk::CreateWXGameClubButton(int, int, int, int, const std::string&) {
  Note("CreateWXGameClubButton", kNoImpl);
  return std::make_shared<SimpleWXGameClubBtn>();
}
// Fails at once; the requested types are not examined.
void BaseSdk::GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>&,
                                ActionOf<std::vector<GameClubDataByType>>, ActionOf<std::string> fail) {
  Note("GetWxGameClubData", kFail);
  Call(fail, std::string("no support"));
}
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string&, const std::string&, Action,
                              ActionOf<std::string> fail) {
  Note("UploadShareTask", kFail, taskId);
  Call(fail, std::string("not support"));
}
void BaseSdk::GetShareTaskDetail(const std::string& taskId, ActionOf<std::vector<ShareTaskDetailInfo>>,
                                 ActionOf<std::string> fail) {
  Note("GetShareTaskDetail", kFail, taskId);
  Call(fail, std::string("not support"));
}
// Logs the rank id and fails at once, so a ranking screen gets an answer it can show.
void BaseSdk::GetRankData(const RankData& data, ActionOf<std::vector<RankResponseInfo>>, ActionOf<std::string> fail) {
  Note("GetRankData", kFail, data.rankId);
  Call(fail, std::string("no support"));
}
void BaseSdk::UploadUserRankData(const UpScore& score, Action, ActionOf<std::string> fail) {
  Note("UploadUserRankData", kFail, score.rankId);
  Call(fail, std::string("no support"));
}

// Completes with an empty string, which callers must read as no remote configuration.
void BaseSdk::RequestRemoteConfig(ActionOf<std::string> complete) {
  Note("RequestRemoteConfig", kNotImpl);
  Call(complete, std::string());
}
// One of the working defaults: both callbacks move into the shared client, which makes this
// object's first request create it. The timeout is passed on unchanged.
void BaseSdk::HttpPost(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
                       ActionOf<std::string> fail, const StringMap& header, int timeOut) {
  httpClient().Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void BaseSdk::HttpGet(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
                      const StringMap& header, int timeOut) {
  httpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}
// Returns the number that the toast's Show gives back.
int BaseSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
  return ShowToastOverlay(text, blocksRaycasts, duration);
}
// Reports success although no archive exists. Reading keys or data afterwards still goes to fail,
// so success here does not mean that cloud saves work.
void BaseSdk::CloudArchive_Initialize(Action success, ActionOf<std::string>) {
  Note("CloudArchive_Initialize", "默认初始化成功！");
  Call(success);
}
void BaseSdk::CloudArchive_GetKeys(ActionOf<CloudArchiveGetKeysResult>, ActionOf<std::string> fail) {
  Note("CloudArchive_GetKeys", kFail);
  Call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult>,
                                   ActionOf<std::string> fail) {
  Note("CloudArchive_GetData", kFail, key);
  Call(fail, std::string("no support"));
}
// Nothing is stored: the key and version are logged and the data is dropped, without a callback to
// say so.
void BaseSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string&) {
  Note("CloudArchive_SetData", kNoImpl, key + " " + std::to_string(version));
}
void BaseSdk::CloudArchive_UploadSync() { Note("CloudArchive_UploadSync", kNoImpl); }
// The answer comes from CommonTool. The log call goes straight to KovrinSdk::Log and skips the
// test in Note.
bool BaseSdk::IsSeaApp() {
  bool flag = CommonTool::IsSeaApp();
  KovrinSdk::Log(std::string("[BaseSdk] IsSeaApp flag = ") + (flag ? "True" : "False"));
  return flag;
}
// Hands both callbacks to ServerTime, which makes the request.
void BaseSdk::GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail) {
  ServerTime(std::move(success), std::move(fail));
}
void BaseSdk::GetIp(ActionOf<std::string> success, ActionOf<std::string> fail) {
  ClientAddress(std::move(success), std::move(fail));
}

// Width and height are read anew on each call, so a resized window is followed.
Vector2Int BaseSdk::ScreenSize() { return {engine::Screen::width(), engine::Screen::height()}; }
int BaseSdk::ShowToastOverlay(const std::string& text, bool blocksRaycasts, float duration) {
  return KovrinToastGui::Instance()->Show(text, blocksRaycasts, duration);
}
void BaseSdk::ServerTime(ActionOf<int64_t> success, ActionOf<std::string> fail) {
  HttpApi::GetNTP(std::move(success), std::move(fail));
}
void BaseSdk::ClientAddress(ActionOf<std::string> success, ActionOf<std::string> fail) {
  HttpApi::GetIp([success](const std::string& ip) { Call(success, ip.empty() ? std::string("127.0.0.1") : ip); },
                 std::move(fail));
}

bool BaseSdk::HasMoreGame() { return False("HasMoreGame"); }
void BaseSdk::OpenMoreGame() { Note("OpenMoreGame", kNoImpl); }
bool BaseSdk::GetSpecialGameSwitch() { return False("GetSpecialGameSwitch"); }
bool BaseSdk::IsEnterFromSidebar() { return False("IsEnterFromSidebar"); }
bool BaseSdk::IsSupportSidebar() { return False("IsSupportSidebar"); }
// Fails at once with a reason, in line with IsSupportSidebar.
void BaseSdk::NavigateToSidebar(Action, ActionOf<std::string> fail) {
  Note("NavigateToSidebar", kFail);
  Call(fail, std::string("not support"));
}
void BaseSdk::SkipSubscribePage() { Note("SkipSubscribePage", kNoImpl); }

// Reduces the listed paths to bare bundle names in listing order. "aa/Android/ui/a.bundle" gives
// "a.bundle", and a second a.bundle from another folder is dropped because only the first insert
// into the set succeeds. With the empty listing from GetAndroidAssetsFiles below, the result is
// empty.
std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (auto& f : GetAndroidAssetsFiles("aa/Android")) {
    // A path without a slash is kept whole, starting at position 0.
    std::string name = f.substr(f.find_last_of('/') == std::string::npos ? 0 : f.find_last_of('/') + 1);
    // ".bundle" has 7 characters, so the size test refuses a file that consists of the extension
    // alone.
    if (name.size() > 7 && name.ends_with(".bundle") && seen.insert(name).second) out.push_back(name);
  }
  return out;
}
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) {
  // The packaged asset manager exists only inside an Android application.
  Note("GetAndroidAssetsFiles", kNoSupport, dir);
  return {};
}
void BaseSdk::ShowPrivacy() { Note("ShowPrivacy", kNoImpl); }
bool BaseSdk::IsEURegion() { return False("IsEURegion"); }
// Only the version is logged; the callback is not called.
void BaseSdk::GetGameJson(const std::string& matchVersion, ActionOf<std::string>) {
  Note("GetGameJson", kNoImpl, matchVersion);
}
bool BaseSdk::IsSupportPrivacyBtn() { return False("IsSupportPrivacyBtn"); }
void BaseSdk::OpenWifiSettings() { Note("OpenWifiSettings", kNoImpl); }
void BaseSdk::OpenPhoneSettings() { Note("OpenPhoneSettings", kNoImpl); }
void BaseSdk::PhoneVibrate(const std::string& type) { Note("PhoneVibrate", kNoImpl, type); }
// Takes the fail path, so callers see no whitelist instead of an empty one.
void BaseSdk::GetFeatureWhitelist(ActionOf<std::vector<std::string>>, Action fail) {
  Note("GetFeatureWhitelist", kFail);
  Call(fail);
}
// Answers false with a text that names the method, which shows a caller sharing one handler which
// call failed.
void BaseSdk::SetImRankData(const ImRankData&, ActionOf<bool, std::string> action) {
  Note("SetImRankData", kNoImpl);
  Call(action, false, std::string("SetImRankData 空实现!"));
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, ActionOf<bool, std::string> action) {
  Note("ShowImRankList", kNoImpl);
  Call(action, false, std::string("ShowImRankList 空实现!"));
}
// Runs the action at once with an empty code and empty data. QervGoogleSdk instead keeps the
// action and runs it when the host reports a result.
void BaseSdk::RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action) {
  Note("RequestAssetDelivery", kNoImpl, packName);
  Call(action, std::string(), std::string());
}
// An empty path means that no pack is available; the copy routine in QervGoogleSdk also turns an
// empty source away.
std::string BaseSdk::GetAssetPath(const std::string& packName) {
  Note("GetAssetPath", kNoImpl, packName);
  return {};
}
void BaseSdk::RemovePack(const std::string& packName) { Note("RemovePack", kNoImpl, packName); }
void BaseSdk::CancelPack(const std::string& packName) { Note("CancelPack", kNoImpl, packName); }
std::optional<DeviceInfo> BaseSdk::GetDeviceInfo() {
  Note("GetDeviceInfo", kNoImpl);
  DeviceInfo d;
  // Both spellings of the field get the same device identifier, so readers of either one agree.
  d.GAID = d.gaid = DeviceId();
  return d;
}
// Fails at once with a reason; no subsidy data is made up.
void BaseSdk::GetSubsidyInfo(ActionOf<SubsidyInfoResult>, ActionOf<std::string> fail) {
  Note("GetSubsidyInfo", kFail);
  Call(fail, std::string("not support"));
}
// Treats the whole screen as usable, with no room kept for notches: 1920 by 1080 gives {0, 0,
// 1920, 1080}.
SafeArea BaseSdk::GetSafeArea() {
  Note("GetSafeArea", kNoImpl);
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// Fails at once, so the reward callback is not run.
void BaseSdk::ShowRewardInters(const std::string& sceneName, Action, Action fail) {
  Note("ShowRewardInters", kFail, sceneName);
  Call(fail);
}
bool BaseSdk::HasRewardInters() { return False("HasRewardInters"); }

// The Play Games calls with a result answer with the LoginNot code, so a caller can treat them
// like a player who is not signed in.
void BaseSdk::LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> callback) {
  Note("LoginGooglePlayGame", kNoSupport);
  Call(callback, LoginGooglePlayGameResult{static_cast<int>(GooglePlayGameCode::LoginNot), "", "", "login no pass"});
}
// The snapshot data stays empty, so the code must be checked before the content is used.
void BaseSdk::LoadSnapshot(ActionOf<LoadSnapshotResult> callback) {
  Note("LoadSnapshot", kNoSupport);
  Call(callback, LoadSnapshotResult{static_cast<int>(GooglePlayGameCode::LoginNot), "login no pass", ""});
}
// The content to save is ignored, and the result tells the caller that nothing was stored.
void BaseSdk::SaveSnapshot(const std::string&, ActionOf<SaveSnapshotResult> callback) {
  Note("SaveSnapshot", kNoSupport);
  Call(callback, SaveSnapshotResult{static_cast<int>(GooglePlayGameCode::LoginNot), "login no pass"});
}
void BaseSdk::SubmitScore(const std::string& leaderboardId, int64_t score) {
  Note("SubmitScore", kNoSupport, leaderboardId + " " + std::to_string(score));
}
void BaseSdk::ShowLeaderboard(const std::string& leaderboardId) { Note("ShowLeaderboard", kNoSupport, leaderboardId); }
// Only logged: the callback has no name and is not run, so a caller must not wait for it.
void BaseSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan,
                                                LeaderboardCollection,
                                                ActionOf<CurrentPlayerLeaderboardScoreLoadResult>) {
  Note("LoadCurrentPlayerLeaderboardScore", kNoSupport, leaderboardId);
}
// Like the player score above, this gives no answer; the limit and the flag are ignored.
void BaseSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan, LeaderboardCollection, int, bool,
                            ActionOf<TopScoresLoadResult>) {
  Note("LoadTopScores", kNoSupport, leaderboardId);
}
void BaseSdk::ShowAchievements() { Note("ShowAchievements", kNoSupport); }
void BaseSdk::UnlockAchievement(const std::string& achievementId) {
  Note("UnlockAchievement", kNoSupport, achievementId);
}
// The increment appears in the log but is not added up anywhere.
void BaseSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
  Note("IncrementAchievement", kNoSupport, achievementId + " " + std::to_string(incrementValue));
}

bool BaseSdk::IsRequirePushPermission() { return False("IsRequirePushPermission"); }
void BaseSdk::OpenPush() { Note("OpenPush", kNoSupport); }
// Empty text means that there is no reward message for the key.
std::string BaseSdk::GetPushRewardMessage(const std::string& key) {
  Note("GetPushRewardMessage", kNoSupport, key);
  return {};
}
// Returns an empty list whatever count is asked for, so a caller must not index into it unchecked.
std::vector<CrossInfo> BaseSdk::GetCrossList(const std::string& type, int count) {
  Note("GetCrossList", kNoSupport, type + " " + std::to_string(count));
  return {};
}
// The action type is not logged, only the package and the scene.
void BaseSdk::CrossAction(CrossActionType, const CrossInfo& crossInfo, const std::string& sceneId) {
  Note("CrossAction", kNoSupport, crossInfo.package + " " + sceneId);
}
std::string BaseSdk::GetCrossRewardMessage(const std::string& key) {
  Note("GetCrossRewardMessage", kNoSupport, key);
  return {};
}
bool BaseSdk::IsAvailableNewVersion() { return False("IsAvailableNewVersion"); }
void BaseSdk::StartUpdateNewVersion() { Note("StartUpdateNewVersion", kNoSupport); }

// Neither callback runs, so the request ends with the log line.
void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>&, ActionOf<StringMap>,
                                      ActionOf<int, std::string>) {
  Note("RequestSubscribeMessage", kNoSupport);
}
// nullopt tells the caller that the game was not started from a feed.
std::optional<FeedDirectPlayInfo> BaseSdk::GetLaunchInfoForFeedDirectPlay() {
  Note("GetLaunchInfoForFeedDirectPlay", kNoSupport);
  return std::nullopt;
}
void BaseSdk::ReportGameReadyForFeedDirectPlay(int64_t costTimeMs) {
  Note("ReportGameReadyForFeedDirectPlay", kNoSupport, std::to_string(costTimeMs));
}
// Only the scene number is logged; both callbacks stay unused.
void BaseSdk::CheckSubscribeStatusForFeedDirectPlay(int scene, bool, ActionOf<bool>, ActionOf<int, std::string>) {
  Note("CheckSubscribeStatusForFeedDirectPlay", kNoSupport, std::to_string(scene));
}
void BaseSdk::RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>&, bool, ActionOf<bool>,
                                                ActionOf<int, std::string>) {
  Note("RequestSubscribeForFeedDirectPlay", kNoSupport, std::to_string(scene));
}

// The callback is dropped and not stored, so it will not be called later.
void BaseSdk::SetInOutCallback(ActionOf<std::string>) { Note("SetInOutCallback", kNoSupport); }

}  // namespace Kovrin
