/*
 * Gives the game one entry point to the SDK of its channel. Instance() creates the object on first
 * use and runs Init, which starts the local archive server if the channel needs it, looks for the
 * debug marker and binds sdk, with DemoSdk as the fallback. From then on calls are forwarded to
 * sdk, and results come back through the callbacks passed along or through the ad callbacks stored
 * here. Log mode, the user-property switch and the events live in per-engine statics, so they
 * outlast a replaced instance.
 */
#include "Runtime/Sdk/KovrinSdk.h"

#include <algorithm>
#include <filesystem>

#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"
#include "Runtime/CommonTool.h"
#include "Runtime/PurchaseLedger.h"
#include "Runtime/Sdk/ActionHandler.h"
#include "Runtime/Sdk/DemoSdk.h"
#include "Runtime/Sdk/LogRedaction.h"
#include "Runtime/VoHttpClient.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/routine.h"

namespace Kovrin {

namespace {
// The facade's static state, held per engine.
struct KovrinSdkStatics {
  engine::Ref<KovrinSdk> instance;
  bool logMode = false;
  bool userPropertyIsEnable = true;
  SdkEvent<> videoReward, syncBegin, syncEnd;
  SdkEvent<bool> iosPause;
};
// Needs a current engine, since Current() is dereferenced. The same holds for the static methods
// of KovrinSdk that read this state, such as Log or the event accessors.
KovrinSdkStatics& S() { return engine::Engine::Current()->Service<KovrinSdkStatics>(); }
// One mutex for the whole process, although the state it guards is per engine. It is not
// recursive, so code that runs while Instance() holds it must not reach the locking part again.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// The callback is taken by value because a coroutine keeps such parameters in its own frame. A
// reference could point to a dead object once the caller has returned and the wait is still
// running.
engine::Coroutine Delayed(float seconds, Action callback) {
  co_await engine::WaitForSeconds{seconds};
  if (callback) callback();
}

// Runs a callback only if it is set, which lets the game pass null for an answer it does not need.
// Paths that answer here instead of in the SDK go through this helper.
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}
}  // namespace

// ---- singleton, binding, logging ----

KovrinSdk* KovrinSdk::Instance() {
  // Once the object exists, this check returns it without taking the lock.
  if (auto* p = S().instance.Get()) return p;
  std::lock_guard<std::mutex> guard(Lock());
  // Checked again under the lock, because another thread may have created the object after the
  // first check. Without this, two threads could each add a component and run Init.
  if (auto* p = S().instance.Get()) return p;
  auto* go = engine::GameObject::Create("KovrinSdk", nullptr, false);
  auto* sdk = go->AddComponent<KovrinSdk>();
  // Stored before Init runs, so that a call to Instance() from inside Init or from the SDK's
  // OnCreate returns at the first check. With the order swapped, such a call would try to take the
  // mutex that this thread already holds.
  S().instance = sdk;
  sdk->Init();
  return sdk;
}

bool KovrinSdk::HasInstance() { return S().instance.Get() != nullptr; }
// Clears just the stored reference. Log mode, the user-property switch and the event subscribers
// stay as they are, and the next Instance() call creates a new object and runs Init again.
void KovrinSdk::SetInstanceNull() { S().instance.Reset(); }
AppChannel KovrinSdk::Channel() { return AppConfig::CHANNEL(); }

// Three decisions look the channel up here: which archive to use, which SDK class to create and
// which abbreviation goes into the version code. ClassFullName has to equal the fullName of an
// entry in SdkTypes(), or BuildSdkInstance falls back to DemoSdk.
const std::map<AppChannel, SDKBindingItem>& KovrinSdk::SdkBindings() {
  // The channels of other builds bind classes that this game does not contain; they fall back to
  // DemoSdk like an unbound channel.
  static const std::map<AppChannel, SDKBindingItem> bindings{
      {AppChannel::QervGoogle, {"Kovrin.QervGoogleSdk", false, "g2"}},
  };
  return bindings;
}

// Writes only in log mode and passes the text through RedactSecrets first. Direct calls to
// engine::Log skip both steps, so a message that may carry account data or tokens belongs here.
void KovrinSdk::Log(const std::string& content) {
  if (S().logMode) engine::Log::Info("[KovrinSdk] " + RedactSecrets(content));
}
bool KovrinSdk::LOG_MODE() { return S().logMode; }
bool KovrinSdk::UserPropertyIsEnable() { return S().userPropertyIsEnable; }
void KovrinSdk::SetUserPropertyIsEnable(bool on) { S().userPropertyIsEnable = on; }

SdkEvent<>& KovrinSdk::OnVideoRewardSuccessEvent() { return S().videoReward; }
SdkEvent<>& KovrinSdk::OnCloudArchiveSyncBeginEvent() { return S().syncBegin; }
SdkEvent<>& KovrinSdk::OnCloudArchiveSyncEndEvent() { return S().syncEnd; }
SdkEvent<bool>& KovrinSdk::OnIOSPauseGameEvent() { return S().iosPause; }
void KovrinSdk::InvokeOnCloudArchiveSyncBegin() {
  if (S().syncBegin.HasSubscribers()) S().syncBegin.Invoke();
}
void KovrinSdk::InvokeOnCloudArchiveSyncEnd() {
  if (S().syncEnd.HasSubscribers()) S().syncEnd.Invoke();
}
void KovrinSdk::InvokeIOSPauseEvent(bool pause) {
  if (S().iosPause.HasSubscribers()) S().iosPause.Invoke(pause);
}

const SdkType* KovrinSdk::GetTypeByFullName(const std::string& fullName) {
  for (auto& t : SdkTypes())
    if (t.fullName == fullName) return &t;
  return nullptr;
}

// The full name is tried over the whole list before any short name, so a full match wins even if
// an earlier type has that text as its short name. When two types share a short name, the first in
// list order is returned.
const SdkType* KovrinSdk::GetType(const std::string& typeName) {
  if (auto* t = GetTypeByFullName(typeName)) return t;
  for (auto& t : SdkTypes())
    if (t.Name() == typeName) return &t;
  return nullptr;
}

// True for a channel without a binding and for one whose binding lacks cloud archive support. Init
// uses it to start the server and the CloudArchive_ methods ask it again on each call, so both
// must see the same channel for the server to be running when it is used.
bool KovrinSdk::UseLocalHostCloudArchiveServer() {
  auto it = SdkBindings().find(Channel());
  return it == SdkBindings().end() || !it->second.IsSupportCloudArchive;
}

void KovrinSdk::Init() {
  // The scene is never reloaded, so the object already lives for the whole run.
  if (UseLocalHostCloudArchiveServer()) {
    Log("[KovrinSdk] 渠道：" + ToString(Channel()) + " 不支持云存档功能改用本地云存档服务器");
    localHostCloudArchiveServer = LocalHostCloudArchiveServer::Instance();
    localHostCloudArchiveServer->StartServer(30);
  }
  // Written directly to the engine log, so the channel is on record even when log mode is off.
  engine::Log::Info("[KovrinSdk] Channel:" + ToString(Channel()));
  // Comes before BuildSdkInstance, so that Log calls made while the SDK object is created and set
  // up already obey the marker.
  TryOpenDebugMode();
  BuildSdkInstance();
}

// Only ever turns log mode on. Without a marker the present value stays, and removing the marker
// has no effect until the statics are created anew.
void KovrinSdk::TryOpenDebugMode() {
  if (!CommonTool::IsAndroidPlatform()) return;
  namespace fs = std::filesystem;
  fs::path data = engine::Device::persistentDataPath();
  fs::path above = data;
  // Climbs four levels. From /storage/emulated/0/Android/data/app/files the steps give app, data,
  // Android and then /storage/emulated/0, so a marker can also lie in the shared storage root. A
  // shorter path does no harm, as the parent of the root is the root itself.
  for (int i = 0; i < 4; ++i) above = above.parent_path();
  std::error_code ec;
  // The overloads with an error code return false where a directory cannot be read. The throwing
  // ones would let a denied access to the upper folder break start-up.
  if (fs::exists(data / "kovrinsdk_debug.bin", ec) || fs::exists(above / "kovrinsdk_debug.bin", ec)) {
    engine::Log::Info("[KovrinSdk] debug marker found (kovrinsdk_debug.bin): SDK logging on");
    S().logMode = true;
  }
}

void KovrinSdk::BuildSdkInstance() {
  auto it = SdkBindings().find(Channel());
  if (it != SdkBindings().end()) {
    // The handlers are created by class name and handed over in one listener before the SDK class
    // is looked up. This happens for bound channels only.
    auto pay = CreateInstance<IOnPayResult>(PAY_RESULT_CLASS_NAME);
    auto gift = CreateInstance<IOnGiftResult>(GIFT_RESULT_CLASS_NAME);
    sdkListener = std::make_shared<BaskSdkListener>(pay, gift);
    const SdkType* type = GetTypeByFullName(it->second.ClassFullName);
    engine::Log::Info("[KovrinSdk] 绑定SDK Class：" + (type ? type->fullName : std::string("null")));
    // The cast yields null if the registered class is not a BaseSdk, which leads to the same
    // fallback as a missing type.
    if (type) sdk = std::dynamic_pointer_cast<BaseSdk>(type->create());
  }
  // Reached with no sdk in three cases: the channel has no binding, the class name is not
  // registered, or the created object is not a BaseSdk. After this block sdk is set, so the null
  // checks in the forwarding methods matter for calls that arrive before binding has finished.
  if (!sdk) {
    engine::Log::Error("未绑定SDK Class Channel:" + ToString(Channel()) + " 采用默认实现：DemoSdk");
    sdk = std::make_shared<DemoSdk>();
    // A listener built above for a bound channel is dropped again, so DemoSdk is set up without
    // payment and gift handlers, just as on an unbound channel.
    sdkListener = nullptr;
  }
  // The last step, because OnCreate may use the listener and both members must have their final
  // values by then.
  sdk->OnCreate(sdkListener);
}

ChannelName KovrinSdk::GetChannelName() { return sdk ? sdk->GetChannelName() : ChannelName::Unknown; }

// Joins version, build time, channel abbreviation and build type. With version 1.2.0, build time
// T, abbreviation g2 and a build type written as Release, the result is 1.2.0.T_g2_release. An
// unbound channel has unknown in place of g2.
std::string KovrinSdk::GetVersionCode() {
  auto it = SdkBindings().find(Channel());
  std::string abbr = it == SdkBindings().end() ? "unknown" : it->second.Abbreviation;
  std::string type = ToString(AppConfig::BUILD_TYPE());
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string code = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" + abbr + "_" + type;
  Log("[SDK调用成功] GetVersionCode result：" + code);
  return code;
}

// The wait runs as a coroutine started on this component, so the method returns at once and the
// callback comes later. A null callback is accepted: Delayed still waits and then does nothing.
void KovrinSdk::WaitTo(float time, Action callback) { StartCoroutine(Delayed(time, std::move(callback))); }

// Differs from WaitTo in that a null callback is logged and no coroutine is started for it.
void KovrinSdk::StartDelayedCallback(float delay, Action callback) {
  if (!callback) {
    Log("Callback is null. No action will be executed.");
    return;
  }
  WaitTo(delay, std::move(callback));
}

std::string KovrinSdk::DeviceId() { return engine::Device::deviceUniqueIdentifier(); }

// Created on the first request and then reused. HttpPost and HttpGet need it only while there is
// no sdk, so normally it is never built.
VoHttpClient& KovrinSdk::OwnHttpClient() {
  if (!httpClient) httpClient = VoHttpClient::CreateInstance();
  return *httpClient;
}

// ---- lifecycle, login, ads ----

void KovrinSdk::InitSdk(Action success, Action fail) {
  // Without an sdk neither callback runs, here and in the login and ad calls below. A caller that
  // waits for an answer must therefore make sure that binding is done. Methods that do answer in
  // that case have an else branch with Call.
  if (sdk) sdk->InitSdk(std::move(success), std::move(fail));
}
void KovrinSdk::LoginGoogle(ActionOf<std::string, std::string> success, Action fail) {
  if (sdk) sdk->LoginGoogle(std::move(success), std::move(fail));
}
void KovrinSdk::Login(Action success, Action fail) {
  if (sdk) sdk->Login(std::move(success), std::move(fail));
}

void KovrinSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
  // Copies are kept before the originals are moved into the SDK, because OnRewardVideoCallBack
  // needs them later. Setting them first also covers an SDK that reports its result from inside
  // ShowVideo. There is one slot for each, so a second request replaces the callbacks of the
  // first.
  videoSuccess = success;
  videoFail = fail;
  if (sdk) sdk->ShowVideo(sceneName, std::move(success), std::move(fail));
}
bool KovrinSdk::GetVideoFlag() { return sdk && sdk->HasVideo(); }
// Gives the same answer as GetVideoFlag but writes an info line each time, whatever the log mode.
// Code that polls every frame would flood the log, so it should call GetVideoFlag. HasInters and
// HasBigNative work the same way.
bool KovrinSdk::HasVideo() {
  engine::Log::Info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
  return GetVideoFlag();
}
bool KovrinSdk::IsClickTriggerVideo() { return sdk && sdk->IsClickTriggerVideo(); }
bool KovrinSdk::GetIntersFlag() { return sdk && sdk->HasInters(); }
bool KovrinSdk::HasInters() {
  engine::Log::Info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
  return GetIntersFlag();
}
void KovrinSdk::ShowInters(const std::string& sceneName, Action onClose) {
  intersClose = onClose;
  // This form has no show callback, so the one left by an earlier ShowInterstitial is cleared and
  // cannot be taken for part of this request.
  interOnShow = nullptr;
  if (sdk) sdk->ShowInters(sceneName, std::move(onClose));
}
void KovrinSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  // Both callbacks are stored before the SDK call for the same reason as in ShowVideo: the moves
  // below may leave the parameters empty, and OnExtraCallBack reads intersClose afterwards.
  interOnShow = onShow;
  intersClose = onClose;
  if (sdk) sdk->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose));
}
// The way in for a video result that does not arrive through the callbacks given to the SDK. It
// uses the pair stored by the latest ShowVideo, and does nothing for a callback that was null.
void KovrinSdk::OnRewardVideoCallBack(bool success) {
  if (success)
    InvokeVideoSuccess();
  else
    InvokeVideoFail();
}
void KovrinSdk::InvokeVideoSuccess() {
  // The caller's own callback runs before the general event, so subscribers see the state after
  // the reward has been handled by the code that asked for the video. A failed video raises no
  // event.
  Call(videoSuccess);
  if (S().videoReward.HasSubscribers()) S().videoReward.Invoke();
}
void KovrinSdk::InvokeVideoFail() { Call(videoFail); }
void KovrinSdk::OnExtraCallBack(int code, const std::string&) {
  // Only the close code of an interstitial is handled; other codes and the text argument are
  // ignored.
  if (code == static_cast<int>(CallBackCode::IntersOnClose)) Call(intersClose);
}
void KovrinSdk::ShowBanner(BannerType type) {
  if (sdk) sdk->ShowBanner(type);
}
void KovrinSdk::HideBanner() {
  if (sdk) sdk->HideBanner();
}
bool KovrinSdk::GetBigNativeFlag() { return sdk && sdk->HasBigNative(); }
bool KovrinSdk::HasBigNative() {
  engine::Log::Info("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
  return GetBigNativeFlag();
}
void KovrinSdk::HideBigNative() {
  if (sdk) sdk->HideBigNative();
}
// The form without a scene reports the scene as unknown, so the SDK still gets a scene name.
void KovrinSdk::ShowBigNative() { ShowBigNative("unknown"); }
void KovrinSdk::ShowBigNative(const std::string& scene) {
  if (sdk) sdk->ShowBigNative(scene);
}
bool KovrinSdk::GetNativeFlag() { return sdk && sdk->HasNative(); }
bool KovrinSdk::HasNative() { return GetNativeFlag(); }
void KovrinSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  if (!sdk) return;
  // An empty callback selects the overload that has no close callback, instead of handing the SDK
  // a null one. A binding that changes native ads therefore has to cover both overloads.
  if (onClose)
    sdk->ShowNativeAd(scene, std::move(onClose));
  else
    sdk->ShowNativeAd(scene);
}
void KovrinSdk::HideNative() {
  if (sdk) sdk->HideNative();
}
void KovrinSdk::ShowFloatIconAd(float posX, float posY) {
  if (sdk) sdk->ShowFloatIconAd(posX, posY);
}
void KovrinSdk::HideFloatIcon() {
  if (sdk) sdk->HideFloatIcon();
}
bool KovrinSdk::GetTemplateAdFlag() { return sdk && sdk->GetTemplateAdFlag(); }
void KovrinSdk::ShowTemplateAd(const std::string& scene) {
  if (sdk) sdk->ShowTemplateAd(scene);
}
void KovrinSdk::HideTemplateAd() {
  if (sdk) sdk->HideTemplateAd();
}
bool KovrinSdk::GetNativeIconFlag() { return sdk && sdk->GetNativeIconFlag(); }
void KovrinSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
  if (sdk) sdk->ShowNativeIcon(scene, spx, spy);
}
void KovrinSdk::HideNativeIcon() {
  if (sdk) sdk->HideNativeIcon();
}
bool KovrinSdk::GetNativeIcon2Flag() { return sdk && sdk->GetNativeIcon2Flag(); }
void KovrinSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
  if (sdk) sdk->ShowNativeIcon2(scene, spx, spy);
}
void KovrinSdk::HideNativeIcon2() {
  if (sdk) sdk->HideNativeIcon2();
}
bool KovrinSdk::GetBlockFlag() { return sdk && sdk->GetBlockFlag(); }
void KovrinSdk::ShowBlock(const std::string& scene) {
  if (sdk) sdk->ShowBlock(scene);
}
void KovrinSdk::HideBlock() {
  if (sdk) sdk->HideBlock();
}
bool KovrinSdk::GetPatchAdFlag() { return sdk && sdk->GetPatchAdFlag(); }
void KovrinSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float w, float h) {
  if (sdk) sdk->ShowPatchAd(scene, type, x, y, w, h);
}
void KovrinSdk::HidePatchAd() {
  if (sdk) sdk->HidePatchAd();
}
void KovrinSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
  if (sdk) sdk->ShowRewardInters(sceneName, std::move(success), std::move(fail));
}
// The flag methods answer false without an sdk, so a game that checks the flag before showing an
// ad simply offers none.
bool KovrinSdk::GetRewardIntersFlag() { return sdk && sdk->HasRewardInters(); }

// ---- exit, store, device ----

bool KovrinSdk::IsSupportExitRetention() { return sdk && sdk->IsSupportExitRetention(); }
void KovrinSdk::PopUpExitRetention() {
  if (sdk) sdk->PopUpExitRetention();
}
bool KovrinSdk::HasExit() { return sdk && sdk->HasExit(); }
void KovrinSdk::Exit() {
  if (sdk) sdk->Exit();
}
bool KovrinSdk::HasGameCounsel() { return sdk && sdk->HasGameCounsel(); }
void KovrinSdk::OpenReview() {
  if (sdk) sdk->OpenReview();
}
void KovrinSdk::OpenNativeReview() {
  if (sdk) sdk->OpenNativeReview();
}
void KovrinSdk::OpenStore(const std::string& pkm) {
  if (sdk) sdk->OpenStore(pkm);
}
std::string KovrinSdk::GetNetWorkCountryIso() { return sdk ? sdk->GetNetWorkCountryIso() : std::string(); }
DeviceType KovrinSdk::GetDeviceType() { return sdk ? sdk->GetDeviceType() : DeviceType::UnKnown; }
NetworkType KovrinSdk::GetNetworkType() { return sdk ? sdk->GetNetworkType() : NetworkType::UnKnown; }
std::string KovrinSdk::GetSDKUserID() {
  auto id = sdk ? sdk->GetSDKUserID() : std::nullopt;
  // Only a missing value falls back to the device identifier. An empty text from the SDK counts as
  // an answer and is returned unchanged, and GetSdkUID and GetDeviceUniqueID follow the same rule.
  return id ? *id : DeviceId();
}
std::string KovrinSdk::GetSdkUID() {
  auto id = sdk ? sdk->GetSdkUID() : std::nullopt;
  return id ? *id : DeviceId();
}
std::string KovrinSdk::GetSDKUserPicUrl() {
  auto url = sdk ? sdk->GetSDKUserPicUrl() : std::nullopt;
  return url ? *url : std::string();
}
std::string KovrinSdk::GetDeviceUniqueID() {
  auto id = sdk ? sdk->GetDeviceUniqueID() : std::nullopt;
  return id ? *id : DeviceId();
}
// Falls back to a static helper of BaseSdk, so the caller gets a screen size even before an SDK
// object exists.
Vector2Int KovrinSdk::GetMiniGameScreenSize() { return sdk ? sdk->GetMiniGameScreenSize() : BaseSdk::ScreenSize(); }

// ---- recording, customer service ----

bool KovrinSdk::CanRecord() { return sdk && sdk->CanRecord(); }
void KovrinSdk::StartRecord() {
  if (sdk) sdk->StartRecord();
}
// Answers true without an sdk, unlike the queries around it, which answer false.
bool KovrinSdk::StopRecord() { return sdk ? sdk->StopRecord() : true; }
float KovrinSdk::GetRecordDuration() { return sdk ? sdk->GetRecordDuration() : 0; }
bool KovrinSdk::CanShareRecord() { return sdk && sdk->CanShareRecord(); }
void KovrinSdk::ShareRecord(Action success, ActionOf<std::string> fail, Action cancel, const std::string& title,
                            const std::vector<std::string>& topics) {
  if (sdk) sdk->ShareRecord(std::move(success), std::move(fail), std::move(cancel), title, topics);
}
void KovrinSdk::ClearRecord() {
  if (sdk) sdk->ClearRecord();
}
// Without an sdk the failure callback runs before this method returns, so callers should have
// their state ready before the call. OpenCustomerService behaves the same way.
void KovrinSdk::OpenCustomerServiceConversation(Action success, Action fail) {
  if (sdk)
    sdk->OpenCustomerServiceConversation(std::move(success), std::move(fail));
  else
    Call(fail);
}
bool KovrinSdk::HasCustomerServiceConversation() { return sdk && sdk->HasCustomerServiceConversation(); }
void KovrinSdk::OpenCustomerService(Action success, Action fail) {
  if (sdk)
    sdk->OpenCustomerService(std::move(success), std::move(fail));
  else
    Call(fail);
}
bool KovrinSdk::HasCustomerService() { return sdk && sdk->HasCustomerService(); }
bool KovrinSdk::IsSupportShortcut() { return sdk && sdk->IsSupportShortcut(); }
void KovrinSdk::CreateShortcut(Action success, Action fail) {
  if (sdk) sdk->CreateShortcut(std::move(success), std::move(fail));
}
bool KovrinSdk::IsSupportCommonUse() { return sdk && sdk->IsSupportCommonUse(); }
void KovrinSdk::AddCommonUse(Action success, Action fail) {
  if (sdk) sdk->AddCommonUse(std::move(success), std::move(fail));
}

// ---- payment ----

void KovrinSdk::Pay(int price, const std::string& productId, const std::string& productName,
                    const std::string& productDesc) {
  if (!sdk) return;
  // Called before the SDK's Pay, so that the ledger already knows the product if a result arrives
  // while Pay is still running. The null check stands above it because a purchase that cannot
  // start must not leave an entry open.
  PurchaseLedger::Open(productId);
  sdk->Pay(price, productId, productName, productDesc);
}
void KovrinSdk::RestoreCompletedPayInfo(Action success, ActionOf<std::string> fail) {
  if (sdk)
    sdk->RestoreCompletedPayInfo(std::move(success), std::move(fail));
  else
    Call(fail, std::string("no support"));
}
void KovrinSdk::RequestProductInfo(RequestProductInfoResult complete) {
  // Without an sdk the callback gets true together with an empty list. A caller therefore has to
  // look at the list as well as the flag before it shows products; RequestSubscribeStates answers
  // in the same way.
  if (sdk)
    sdk->RequestProductInfo(std::move(complete));
  else
    Call(complete, true, std::vector<ProductInfo>{});
}
void KovrinSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
  if (sdk)
    sdk->RequestSubscribeStates(std::move(complete), requestNew);
  else
    Call(complete, true, std::vector<SubscribeState>{});
}
void KovrinSdk::Gift(const std::string& giftCode) {
  if (sdk) sdk->Gift(giftCode);
}
bool KovrinSdk::CanGift() { return sdk && sdk->CanGift(); }

// ---- analytics ----

void KovrinSdk::Track(const std::string& eventName, const std::string& field, const SdkValue& value, EventLevel level) {
  KVItems items;
  // A null value is replaced by the number 1, so an event with just a field name still carries a
  // value: Track("open", "shop", null) sends shop = 1. The explicit int32_t picks the 32-bit
  // alternative of the variant.
  items.Set(field, IsNull(value) ? SdkValue(int32_t{1}) : value);
  Track(eventName, items, level);
}
// The single-value, DotEvent and DoEvent forms all end here. Null values inside the items are
// passed on as they are, since only the single-field overload replaces them.
void KovrinSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
  if (sdk) sdk->Track(eventName, items, level);
}
void KovrinSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                         EventLevel level) {
  // The value stays a text even if it looks like a number: "5" is sent as a string, while the int
  // overload sends 5 as a 32-bit number.
  Track(eventName, field, SdkValue(value), level);
}
void KovrinSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
  Track(eventName, field, SdkValue(int32_t{value}), level);
}
void KovrinSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
  Track(eventName, field, SdkValue(value), level);
}
// A null list means an event without properties, and the event is still sent. The list {"level",
// 3, "", 5, "x"} gives the single property level = 3: the empty key skips its pair and the last
// element has no partner.
void KovrinSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                         const std::vector<SdkValue>* list) {
  Track(eventName, list ? KVItemsFromPairs(*list) : KVItems(), level);
}
void KovrinSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>* list) {
  DoEventMultipleWithLevel(eventName, EventLevel::Level_0, list);
}
void KovrinSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
  Track(eventName, items, level);
}
// The switch is tested here, where the other user-property methods end up, so turning it off stops
// them all. It does not affect Track or TrackSpecial.
void KovrinSdk::TrackUserProperty(const KVItems& items) {
  if (!UserPropertyIsEnable()) {
    Log("[KovrinSdk] 用户属性开关已关闭，略过上报");
    return;
  }
  if (sdk) sdk->TrackUserProperty(items);
}
void KovrinSdk::TrackUserProperty(const std::string& property, const SdkValue& value) {
  KVItems items;
  // Unlike the single-field Track, this keeps a null value null; it is not replaced by 1.
  items.Set(property, value);
  TrackUserProperty(items);
}
void KovrinSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }
void KovrinSdk::SetUserProperty(const std::vector<SdkValue>* list) {
  // Tested before the list is converted, which saves the work and gives one log line, because the
  // method returns before TrackUserProperty would test and log again.
  if (!UserPropertyIsEnable()) {
    Log("[KovrinSdk] 用户属性开关已关闭，略过上报");
    return;
  }
  TrackUserProperty(list ? KVItemsFromPairs(*list) : KVItems());
}
void KovrinSdk::TrackSpecial(SpecialEventName name, const KVItems& items, EventLevel level) {
  if (sdk) sdk->TrackSpecial(name, items, level);
}

// ---- sharing, clubs, ranks ----

void KovrinSdk::Share(Action success, ActionOf<int, std::string> fail) {
  // The short form leaves the share content empty, so what is shown is up to the SDK.
  if (sdk) sdk->Share({}, std::move(success), std::move(fail));
}
void KovrinSdk::ShareApp(const std::string& title, const std::string& imageUrl, Action success) {
  if (sdk) sdk->ShareApp(title, imageUrl, "", std::move(success));
}
void KovrinSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
  if (sdk) sdk->SetShareStyle(title, imageUrl, imageUrlId);
}
void KovrinSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                  const std::string& query, Action success) {
  if (sdk) sdk->ShareAppWithQuery(title, imageUrl, imageUrlId, query, std::move(success));
}
void KovrinSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& taskId, const std::string& ext, Action success) {
  if (sdk) sdk->ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, std::move(success));
}
std::shared_ptr<IWXGameClubBtn> KovrinSdk::CreateWXGameClubButton(int left, int top, int width, int height,
                                                                  const std::string& imageUrl) {
  // Covers both a missing sdk and an SDK that returns no button. The caller always gets an object
  // and can use it without a null check.
  std::shared_ptr<IWXGameClubBtn> btn = sdk ? sdk->CreateWXGameClubButton(left, top, width, height, imageUrl) : nullptr;
  return btn ? btn : std::make_shared<SimpleWXGameClubBtn>();
}
void KovrinSdk::GetWxGameClubData(const std::vector<std::pair<int64_t, std::string>>& dataTypes,
                                  ActionOf<std::vector<GameClubDataByType>> success, ActionOf<std::string> fail) {
  if (sdk)
    sdk->GetWxGameClubData(dataTypes, std::move(success), std::move(fail));
  else
    Call(fail, std::string("no support"));
}
namespace {
// Asks for a single data type and picks its value from the answer. For type 4, an answer with type
// 1 = 9 and type 4 = 12 calls success(12). If several entries have the type, the first one counts,
// and a value of 0 is still a success.
void ClubValue(KovrinSdk& sdk, int64_t type, ActionOf<int64_t> success, Action fail) {
  sdk.GetWxGameClubData(
      {{type, ""}},
      [type, success, fail](const std::vector<GameClubDataByType>& data) {
        for (auto& d : data)
          if (d.dataType == type) {
            Call(success, d.value);
            return;
          }
        // An answer without the requested type counts as a failure, so the caller is not left
        // waiting.
        Call(fail);
      },
      [fail](const std::string&) { Call(fail); });
}
}  // namespace
void KovrinSdk::GetWxGameClubDataJoinTime(ActionOf<int64_t> success, Action fail) {
  ClubValue(*this, 1, std::move(success), std::move(fail));
}
void KovrinSdk::GetWxGameClubDataPostLikeNumber(ActionOf<int64_t> success, Action fail) {
  ClubValue(*this, 4, std::move(success), std::move(fail));
}
void KovrinSdk::GetWxGameClubDataPostPublishNumber(ActionOf<int64_t> success, Action fail) {
  ClubValue(*this, 6, std::move(success), std::move(fail));
}
void KovrinSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                Action success, ActionOf<std::string> fail) {
  // The text here is "not support", whereas GetWxGameClubData and RestoreCompletedPayInfo send "no
  // support". Code that compares these texts has to know both.
  if (sdk)
    sdk->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
  else
    Call(fail, std::string("not support"));
}
void KovrinSdk::GetShareTaskDetail(const std::string& taskId, ActionOf<std::vector<ShareTaskDetailInfo>> success,
                                   ActionOf<std::string> fail) {
  if (sdk)
    sdk->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
  else
    Call(fail, std::string("not support"));
}
void KovrinSdk::GetRankData(const RankData& data, ActionOf<std::vector<RankResponseInfo>> success,
                            ActionOf<std::string> fail) {
  // No answer is given without an sdk, in contrast to the share-task methods above; the upload
  // below acts alike.
  if (sdk) sdk->GetRankData(data, std::move(success), std::move(fail));
}
void KovrinSdk::UploadUserRankData(const UpScore& score, Action success, ActionOf<std::string> fail) {
  if (sdk) sdk->UploadUserRankData(score, std::move(success), std::move(fail));
}
// Returns a new list of the same length and order, carrying over the four fields named here. A
// field added to RankResponseInfo must be added here too, or it is lost in the copy.
std::vector<RankResponseInfo> KovrinSdk::ConvertToRankData(const std::vector<RankResponseInfo>& list) {
  std::vector<RankResponseInfo> out;
  for (auto& r : list) out.push_back({r.userId, r.score, r.rankId, r.extra});
  return out;
}

// ---- services ----

void KovrinSdk::RequestRemoteConfig(ActionOf<std::string> complete, float timeOut) {
  if (!sdk) {
    // Answered at once with an empty text, the same value that a timeout delivers, so the caller
    // needs only one check for having no remote config.
    Call(complete, std::string());
    return;
  }
  // The answer and the timer share one handler instead of calling complete directly, because both
  // of them can fire. With timeOut 5 and an answer after 2 seconds, the timer still calls Invoke
  // at 5 seconds with an empty text, and the handler is the one place that can tell the two apart.
  // Shared ownership keeps it alive until both lambdas are gone.
  auto holder = std::make_shared<ActionHandler<std::string>>(std::move(complete));
  sdk->RequestRemoteConfig([holder](std::string answer) { holder->Invoke(std::move(answer), true); });
  // Started after the request, so an SDK that answers at once has already reached the handler. The
  // lambda captures only the handler and not this object.
  WaitTo(timeOut, [holder] { holder->Invoke(std::string(), true); });
}
// Works without an sdk as well: the request then goes through the client owned here with the same
// arguments, so callers get their callbacks either way.
void KovrinSdk::HttpPost(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
                         ActionOf<std::string> fail, const StringMap& header, int timeOut) {
  if (sdk)
    sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
  else
    OwnHttpClient().Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void KovrinSdk::HttpGet(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
                        const StringMap& header, int timeOut) {
  if (sdk)
    sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
  else
    OwnHttpClient().Get(url, std::move(success), std::move(fail), header, timeOut);
}
// Both paths return an int from the toast code, and the static overlay of BaseSdk lets messages
// appear even before an SDK is bound.
int KovrinSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
  return sdk ? sdk->ShowToast(text, blocksRaycasts, duration)
             : BaseSdk::ShowToastOverlay(text, blocksRaycasts, duration);
}
bool KovrinSdk::IsSeaApp() { return sdk ? sdk->IsSeaApp() : CommonTool::IsSeaApp(); }
void KovrinSdk::GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail) {
  // Time and address queries fall back to static BaseSdk helpers that take the same callbacks, so
  // they do not depend on a bound SDK.
  if (sdk)
    sdk->GetNTP(std::move(success), std::move(fail));
  else
    BaseSdk::ServerTime(std::move(success), std::move(fail));
}
void KovrinSdk::GetIp(ActionOf<std::string> success, ActionOf<std::string> fail) {
  if (sdk)
    sdk->GetIp(std::move(success), std::move(fail));
  else
    BaseSdk::ClientAddress(std::move(success), std::move(fail));
}

void KovrinSdk::CloudArchive_Initialize(Action success, ActionOf<std::string> fail) {
  // Nothing is left to set up on this path, because Init has already started the local server.
  // Success is reported before the method returns.
  if (UseLocalHostCloudArchiveServer()) {
    Call(success);
    return;
  }
  if (sdk) sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
}
void KovrinSdk::CloudArchive_GetKeys(ActionOf<CloudArchiveGetKeysResult> success, ActionOf<std::string> fail) {
  if (UseLocalHostCloudArchiveServer()) {
    // The local server gets no failure callback, so on this path the caller hears from success
    // alone. GetData below does the same.
    LocalHostCloudArchiveServer::Instance()->GetKeys(std::move(success), nullptr);
    return;
  }
  if (sdk) sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
}
void KovrinSdk::CloudArchive_GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult> success,
                                     ActionOf<std::string> fail) {
  if (UseLocalHostCloudArchiveServer()) {
    LocalHostCloudArchiveServer::Instance()->GetData(key, std::move(success), nullptr);
    return;
  }
  if (sdk) sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
}
// Takes no callbacks on either path, so the caller learns nothing about the result from this
// method. The version is passed through unchanged.
void KovrinSdk::CloudArchive_SetData(const std::string& key, int64_t version, const std::string& content) {
  if (UseLocalHostCloudArchiveServer()) {
    LocalHostCloudArchiveServer::Instance()->SetData(key, version, content);
    return;
  }
  if (sdk) sdk->CloudArchive_SetData(key, version, content);
}
void KovrinSdk::CloudArchive_UploadSync() {
  if (UseLocalHostCloudArchiveServer()) {
    // Routed by the same test as the reads and writes, so an upload reaches the store that SetData
    // wrote to.
    LocalHostCloudArchiveServer::Instance()->UploadSync();
    return;
  }
  if (sdk) sdk->CloudArchive_UploadSync();
}

// ---- mini-game platform, app services ----

bool KovrinSdk::HasMoreGame() { return sdk && sdk->HasMoreGame(); }
void KovrinSdk::OpenMoreGame() {
  if (sdk) sdk->OpenMoreGame();
}
bool KovrinSdk::GetSpecialGameSwitch() { return sdk && sdk->GetSpecialGameSwitch(); }
bool KovrinSdk::IsEnterFromSidebar() { return sdk && sdk->IsEnterFromSidebar(); }
bool KovrinSdk::IsSupportSidebar() { return sdk && sdk->IsSupportSidebar(); }
void KovrinSdk::NavigateToSidebar(Action success, ActionOf<std::string> fail) {
  if (sdk) sdk->NavigateToSidebar(std::move(success), std::move(fail));
}
void KovrinSdk::SkipSubscribePage() {
  Log("[SDK调用成功] SkipSubscribePage");
  if (sdk) sdk->SkipSubscribePage();
}
// An empty list can mean that there are no files or that no sdk is bound yet; the same goes for
// GetAndroidAssetsFiles.
std::vector<std::string> KovrinSdk::GetAAAndroidBundleFiles() {
  return sdk ? sdk->GetAAAndroidBundleFiles() : std::vector<std::string>{};
}
std::vector<std::string> KovrinSdk::GetAndroidAssetsFiles(const std::string& dir) {
  return sdk ? sdk->GetAndroidAssetsFiles(dir) : std::vector<std::string>{};
}
void KovrinSdk::ShowPrivacy() {
  if (sdk) sdk->ShowPrivacy();
}
bool KovrinSdk::IsEURegion() { return sdk && sdk->IsEURegion(); }
void KovrinSdk::GetGameJson(const std::string& matchVersion, ActionOf<std::string> callback) {
  // The callback is dropped without an sdk, so no answer should be awaited before binding. The
  // whitelist, rank and asset delivery calls below share this rule.
  if (sdk) sdk->GetGameJson(matchVersion, std::move(callback));
}
bool KovrinSdk::IsSupportPrivacyBtn() { return sdk && sdk->IsSupportPrivacyBtn(); }
void KovrinSdk::OpenWifiSettings() {
  if (sdk) sdk->OpenWifiSettings();
}
void KovrinSdk::OpenPhoneSettings() {
  if (sdk) sdk->OpenPhoneSettings();
}
void KovrinSdk::PhoneVibrate(const std::string& type) {
  if (sdk) sdk->PhoneVibrate(type);
}
void KovrinSdk::GetFeatureWhitelist(ActionOf<std::vector<std::string>> success, Action fail) {
  if (sdk) sdk->GetFeatureWhitelist(std::move(success), std::move(fail));
}
void KovrinSdk::SetImRankData(const ImRankData& data, ActionOf<bool, std::string> action) {
  if (sdk) sdk->SetImRankData(data, std::move(action));
}
void KovrinSdk::ShowImRankList(const ImRankListInfo& info, ActionOf<bool, std::string> action) {
  if (sdk) sdk->ShowImRankList(info, std::move(action));
}
void KovrinSdk::RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action) {
  if (sdk) sdk->RequestAssetDelivery(packName, std::move(action));
}
std::string KovrinSdk::GetAssetPath(const std::string& packName) {
  // Returns an empty path without an sdk, so callers should test for that before they open
  // anything under it.
  return sdk ? sdk->GetAssetPath(packName) : std::string();
}
void KovrinSdk::RemovePack(const std::string& packName) {
  if (sdk) sdk->RemovePack(packName);
}
void KovrinSdk::CancelPack(const std::string& packName) {
  if (sdk) sdk->CancelPack(packName);
}
// The SDK's answer is returned as it is and may be nullopt; only a missing sdk leads to the
// locally filled value below.
std::optional<DeviceInfo> KovrinSdk::GetDeviceInfo() {
  if (sdk) return sdk->GetDeviceInfo();
  DeviceInfo d;
  // Both spellings are separate fields and get the same device identifier, so code that reads
  // either one finds a value.
  d.GAID = d.gaid = DeviceId();
  return d;
}
void KovrinSdk::GetSubsidyInfo(ActionOf<SubsidyInfoResult> success, ActionOf<std::string> fail) {
  if (sdk) sdk->GetSubsidyInfo(std::move(success), std::move(fail));
}
SafeArea KovrinSdk::GetSafeArea() { return sdk ? sdk->GetSafeArea() : SafeArea{}; }

// ---- games services, push, cross-promotion, updates, feed play ----

void KovrinSdk::LoginGooglePlayGame(ActionOf<LoginGooglePlayGameResult> callback) {
  // As with the other games services below, the callback runs only if an sdk takes the call; there
  // is no local answer for logins, snapshots or scores.
  if (sdk) sdk->LoginGooglePlayGame(std::move(callback));
}
void KovrinSdk::LoadSnapshot(ActionOf<LoadSnapshotResult> callback) {
  if (sdk) sdk->LoadSnapshot(std::move(callback));
}
void KovrinSdk::SaveSnapshot(const std::string& data, ActionOf<SaveSnapshotResult> callback) {
  if (sdk) sdk->SaveSnapshot(data, std::move(callback));
}
void KovrinSdk::SubmitScore(const std::string& leaderboardId, int64_t score) {
  if (sdk) sdk->SubmitScore(leaderboardId, score);
}
void KovrinSdk::ShowLeaderboard(const std::string& leaderboardId) {
  if (sdk) sdk->ShowLeaderboard(leaderboardId);
}
void KovrinSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                  LeaderboardCollection collection,
                                                  ActionOf<CurrentPlayerLeaderboardScoreLoadResult> callback) {
  if (sdk) sdk->LoadCurrentPlayerLeaderboardScore(leaderboardId, span, collection, std::move(callback));
}
void KovrinSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                              LeaderboardCollection collection, int maxResults, bool forceReload,
                              ActionOf<TopScoresLoadResult> callback) {
  if (sdk) sdk->LoadTopScores(leaderboardId, span, collection, maxResults, forceReload, std::move(callback));
}
void KovrinSdk::ShowAchievements() {
  if (sdk) sdk->ShowAchievements();
}
void KovrinSdk::UnlockAchievement(const std::string& achievementId) {
  if (sdk) sdk->UnlockAchievement(achievementId);
}
void KovrinSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
  if (sdk) sdk->IncrementAchievement(achievementId, incrementValue);
}
bool KovrinSdk::IsRequirePushPermission() { return sdk && sdk->IsRequirePushPermission(); }
void KovrinSdk::OpenPush() {
  if (sdk) sdk->OpenPush();
}
// Without an sdk the result is an empty text, and GetCrossRewardMessage does the same, so callers
// should treat an empty message as no reward information.
std::string KovrinSdk::GetPushRewardMessage(const std::string& key) {
  return sdk ? sdk->GetPushRewardMessage(key) : std::string();
}
std::vector<CrossInfo> KovrinSdk::GetCrossList(const std::string& type, int count) {
  return sdk ? sdk->GetCrossList(type, count) : std::vector<CrossInfo>{};
}
void KovrinSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
  if (sdk) sdk->CrossAction(action, crossInfo, sceneId);
}
std::string KovrinSdk::GetCrossRewardMessage(const std::string& key) {
  return sdk ? sdk->GetCrossRewardMessage(key) : std::string();
}
// Guards StartUpdateNewVersion in practice: without an sdk it answers false, and the start call
// would do nothing.
bool KovrinSdk::IsAvailableNewVersion() { return sdk && sdk->IsAvailableNewVersion(); }
void KovrinSdk::StartUpdateNewVersion() {
  if (sdk) sdk->StartUpdateNewVersion();
}
void KovrinSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds, ActionOf<StringMap> success,
                                        ActionOf<int, std::string> fail) {
  if (sdk) sdk->RequestSubscribeMessage(tmplIds, std::move(success), std::move(fail));
}
std::optional<FeedDirectPlayInfo> KovrinSdk::GetLaunchInfoForFeedDirectPlay() {
  // Gives nullopt when no sdk is bound, so a caller has to test the result before reading the
  // launch data.
  return sdk ? sdk->GetLaunchInfoForFeedDirectPlay() : std::nullopt;
}
void KovrinSdk::ReportGameReadyForFeedDirectPlay(int64_t costTimeMs) {
  if (sdk) sdk->ReportGameReadyForFeedDirectPlay(costTimeMs);
}
void KovrinSdk::CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, ActionOf<bool> success,
                                                      ActionOf<int, std::string> fail) {
  if (sdk) sdk->CheckSubscribeStatusForFeedDirectPlay(scene, isAllScene, std::move(success), std::move(fail));
}
void KovrinSdk::RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds,
                                                  bool isAllScene, ActionOf<bool> success,
                                                  ActionOf<int, std::string> fail) {
  if (sdk) sdk->RequestSubscribeForFeedDirectPlay(scene, contentIds, isAllScene, std::move(success), std::move(fail));
}
void KovrinSdk::SetInOutCallback(ActionOf<std::string> callback) {
  // The callback is not stored here. If it is set before an sdk is bound it is lost, and it has to
  // be set again afterwards.
  if (sdk) sdk->SetInOutCallback(std::move(callback));
}

}  // namespace Kovrin
