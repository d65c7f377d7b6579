/*
 * Sends ad requests to the Java bridge and turns the events that come back into game callbacks.
 * Show methods fill their slot before calling the bridge, so an answer finds it even if it arrives
 * during the call. OnAdResult first settles rewards, then chooses the invoker for the ad type,
 * then handles the event. Slots serve one request and are emptied on use, while invokers stay
 * registered and hear about showing after showing.
 */
#include <algorithm>
#include <cstdio>

#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "Runtime/Sdk/KovrinSdk.h"

namespace Kovrin {

namespace {
void Note(const std::string& text) { KovrinSdk::Log("[QervGoogleSdk] " + text); }
// Logs an availability answer and passes it through unchanged, so a query can stay a single return
// expression.
bool Flag(const char* name, bool value) {
  Note(std::string(name) + " " + (value ? "True" : "False"));
  return value;
}
// Runs a stored once-only action: it is cleared before it runs.
void RunOnce(Action& slot) {
  Action fn = std::move(slot);
  // Emptying the slot before the call lets the callback start a new request that fills the same
  // slot; clearing it afterwards would wipe out that new callback.
  slot = nullptr;
  if (fn) fn();
}
void RunOnce(ActionOf<bool>& slot, bool value) {
  ActionOf<bool> fn = std::move(slot);
  slot = nullptr;
  if (fn) fn(value);
}
}  // namespace

QervAdBridge& QervGoogleSdk::Ads() {
  if (!adBridge) adBridge = std::make_unique<QervAdBridge>();
  return *adBridge;
}

bool QervGoogleSdk::HasVideo() { return Flag("HasVideo", Ads().CallReturnBool("isRewardFlag")); }

void QervGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
  Note("ShowVideo scene=" + sceneName);
  // Folds both actions into one bool callback, so a reward and a close compete for a single slot
  // and cannot both be reported. The actions are captured by copy because they must outlive this
  // call.
  onVideoDelegate = [success, fail](bool rewarded) {
    if (rewarded) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  };
  Ads().Call("showRewardAd", {sceneName});
}

bool QervGoogleSdk::HasInters() { return Flag("HasInters", Ads().CallReturnBool("isIntersFlag")); }

void QervGoogleSdk::ShowInters(const std::string& sceneName, Action onClose) {
  Note("ShowInters scene=" + sceneName);
  // Drops an onShow left over from an earlier ShowInterstitial, which this showing would otherwise
  // run.
  intersShowDelegate = nullptr;
  intersCloseDelegate = std::move(onClose);
  Ads().Call("showInterstitialAd", {sceneName});
}

void QervGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  Note("ShowInterstitial scene=" + sceneName);
  intersShowDelegate = std::move(onShow);
  intersCloseDelegate = std::move(onClose);
  Ads().Call("showInterstitialAd", {sceneName});
}

void QervGoogleSdk::ShowBanner(BannerType type) {
  Note("ShowBanner type=" + std::to_string(static_cast<int>(type)));
  Ads().Call("showBannerAd");
}
void QervGoogleSdk::HideBanner() {
  Note("HideBanner");
  Ads().Call("hideBannerAd");
}
bool QervGoogleSdk::HasBigNative() { return Flag("HasBigNative", Ads().CallReturnBool("isNativeFlag")); }
void QervGoogleSdk::HideBigNative() {
  Note("HideBigNative");
  Ads().Call("hideNativeAd");
}
void QervGoogleSdk::ShowBigNative(const std::string& scene) {
  Note("ShowBigNative scene=" + scene);
  Ads().Call("showNativeAd", {scene});
}
bool QervGoogleSdk::HasNative() { return Flag("HasNative", Ads().CallReturnBool("isNativeFlag")); }
void QervGoogleSdk::ShowNativeAd(const std::string& scene) {
  Note("ShowNativeAd scene=" + scene);
  Ads().Call("showNativeAd", {scene});
}
void QervGoogleSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  Note("ShowNativeAd scene=" + scene);
  nativeCloseDelegate = std::move(onClose);
  Ads().Call("showNativeAd", {scene});
}
void QervGoogleSdk::HideNative() {
  Note("HideNative");
  Ads().Call("hideNativeAd");
}
bool QervGoogleSdk::GetTemplateAdFlag() { return Flag("GetTemplateAdFlag", Ads().CallReturnBool("isTemplateFlag")); }
void QervGoogleSdk::ShowTemplateAd(const std::string& scene) {
  Note("ShowTemplateAd scene=" + scene);
  Ads().Call("showTemplateAd", {scene});
}
void QervGoogleSdk::HideTemplateAd() {
  Note("HideTemplateAd");
  Ads().Call("hideTemplateAd");
}
bool QervGoogleSdk::GetPatchAdFlag() { return Flag("GetPatchAdFlag", Ads().CallReturnBool("getPatchFlag")); }

std::string QervGoogleSdk::PatchAdJson(const std::string& scene, PatchAdType type, float x, float y, float width,
                                       float height) {
  float posx = std::clamp(x, 0.f, 1.f) * 100.f;
  // The game measures y from the top to the ad's upper edge, the bridge from the bottom to its
  // lower edge. With y 0.25 and height 0.25 the lower edge is at 0.5 from the top, so posy is 50.
  // With y 1 and height 0.25 the result would be -0.25, which is clamped to 0.
  float posy = std::clamp(1.f - (y + height), 0.f, 1.f) * 100.f;
  nlohmann::ordered_json j;
  j["sceneId"] = scene;
  j["type"] = static_cast<int>(type);
  // Unlike the position, width and height are scaled to percentages without clamping.
  j["width"] = width * 100.f;
  j["height"] = height * 100.f;
  j["posx"] = posx;
  j["posy"] = posy;
  return j.dump();
}

void QervGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float width,
                                float height) {
  // These two values serve only the log line; PatchAdJson computes its own, so a change to the
  // formula must be made in both places.
  float posx = std::clamp(x, 0.f, 1.f) * 100.f;
  float posy = std::clamp(1.f - (y + height), 0.f, 1.f) * 100.f;
  Note("ShowPatchAd 游戏端左上角位置：(" + ToText(x) + "," + ToText(y) + ") --> SDK端左下角位置(" + ToText(posx) +
       "%," + ToText(posy) + "%)");
  Ads().Call("showPatchAd", {PatchAdJson(scene, type, x, y, width, height)});
}
void QervGoogleSdk::HidePatchAd() {
  Note("HidePatchAd");
  Ads().Call("hidePatchAd");
}

void QervGoogleSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
  Note("ShowRewardInters scene=" + sceneName);
  onRewardIntersDelegate = [success, fail](bool rewarded) {
    if (rewarded) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  };
  Ads().Call("showRewardInterstitialAd", {sceneName});
}
bool QervGoogleSdk::HasRewardInters() { return Flag("HasRewardInters", Ads().CallReturnBool("isRewardIntersFlag")); }

void QervGoogleSdk::OnAdResult(const QervAdResult& r) {
  const std::string type = r.adType.value_or("");
  const std::string event = r.eventType.value_or("");
  Note("OnAdResult：adtype:" + type + ",eventType:" + event + ",scene:" + r.adId.value_or(""));

  // A video's result goes out once: a repeated reward or close of the same showing finds nothing.
  if (type == QervAdResult::AD_TYPE_VIDEO && event == QervAdResult::AD_EVENT_REWARDED) {
    // The flag goes up before the callback runs. If success starts another ShowVideo, the slot is
    // filled again, and the close of the old showing must not fail that new request.
    videoRewardFag = true;
    RunOnce(onVideoDelegate, true);
    // Rewarded interstitials have no ad type of their own here, so a video reward also answers a
    // waiting ShowRewardInters.
    intersRewardFag = true;
    RunOnce(onRewardIntersDelegate, true);
  }

  // Stays null for an unknown ad type or when no invoker is set, so later uses test it first.
  IADResultHandlerInvoker* handler = nullptr;
  if (type == QervAdResult::AD_TYPE_BANNER)
    handler = bannerInvoker;
  else if (type == QervAdResult::AD_TYPE_INTERS)
    handler = intersInvoker;
  else if (type == QervAdResult::AD_TYPE_VIDEO)
    handler = videoInvoker;
  else if (type == QervAdResult::AD_TYPE_NATIVE)
    handler = bigNativeInvoker;

  if (event == QervAdResult::AD_EVENT_SHOWED) {
    if (type == QervAdResult::AD_TYPE_VIDEO) videoRewardFag = false;
    if (type == QervAdResult::AD_TYPE_INTERS) RunOnce(intersShowDelegate);
    if (handler) handler->InvokeOnShowSuccess();
  } else if (event == QervAdResult::AD_EVENT_CLOSED) {
    // The close branches compare invokers, not type names, so a close action runs only if an
    // invoker is set for that type. The failure branches test the type and need none.
    if (handler && handler == videoInvoker) {
      if (!videoRewardFag) RunOnce(onVideoDelegate, false);
      if (!intersRewardFag) RunOnce(onRewardIntersDelegate, false);
    } else if (handler && handler == intersInvoker) {
      // Read before RunOnce, which empties the slot and would make the log report null.
      bool none = !intersCloseDelegate;
      RunOnce(intersCloseDelegate);
      Note(std::string("插页关闭回调 ") + (none ? "null" : "called"));
    } else if (handler && handler == bigNativeInvoker) {
      bool none = !nativeCloseDelegate;
      RunOnce(nativeCloseDelegate);
      Note(std::string("原生关闭回调 ") + (none ? "null" : "called"));
    }
    if (handler) handler->InvokeOnAdClosed();
  } else if (event == QervAdResult::AD_EVENT_CLICK) {
    // Clicks are passed on for interstitials and videos only.
    if (handler && (handler == intersInvoker || handler == videoInvoker)) handler->InvokeOnAdClicked();
  } else if (event == QervAdResult::AD_EVENT_FAILED) {
    // A failed showing ends its request, so nobody waits for a close that never comes.
    if (type == QervAdResult::AD_TYPE_INTERS) {
      // Nothing appeared, so the show action is dropped without running, while the close action
      // still runs to release the caller.
      intersShowDelegate = nullptr;
      RunOnce(intersCloseDelegate);
    } else if (type == QervAdResult::AD_TYPE_NATIVE) {
      RunOnce(nativeCloseDelegate);
    } else if (type == QervAdResult::AD_TYPE_VIDEO) {
      RunOnce(onVideoDelegate, false);
    }
  }
}

}  // namespace Kovrin
