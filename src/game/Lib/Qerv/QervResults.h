#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Kovrin {

// Records the host application sends in its callback messages. A member missing from the JSON
// is nullopt.
using OptText = std::optional<std::string>;

struct QervLoginResult {
  OptText uid, name, token, userPic;
};
struct QervPayResult {
  bool state = false;
  OptText productId, cpOrderId, code, msg, token;
};
struct QervAdResult {
  static constexpr const char* AD_TYPE_SPLASH = "splash";
  static constexpr const char* AD_TYPE_BANNER = "banner";
  static constexpr const char* AD_TYPE_INTERS = "inters";
  static constexpr const char* AD_TYPE_REWARD_INTERS = "rewardInters";
  static constexpr const char* AD_TYPE_VIDEO = "reward";
  static constexpr const char* AD_TYPE_NATIVE = "native";
  static constexpr const char* AD_TYPE_TEMPLATE = "template";
  static constexpr const char* AD_TYPE_NATIVE_BANNER = "nativeBanner";
  static constexpr const char* AD_EVENT_FAILED = "onAdFailed";
  static constexpr const char* AD_EVENT_LOADED = "onAdReady";
  static constexpr const char* AD_EVENT_SHOWED = "onAdShow";
  static constexpr const char* AD_EVENT_CLOSED = "onAdClose";
  static constexpr const char* AD_EVENT_REWARDED = "onAdReward";
  static constexpr const char* AD_EVENT_CLICK = "onAdClick";
  OptText adType, eventType, adId;
};
struct QervSnapshotResult {
  static constexpr const char* TYPE_LOGIN = "login";
  static constexpr const char* TYPE_LOAD = "load";
  static constexpr const char* TYPE_SAVE = "save";
  static constexpr const char* TYPE_ACTIVE = "active";
  static constexpr const char* TYPE_SCORE = "score";
  static constexpr const char* TYPE_TOP_SCORES = "topScores";
  OptText type, code, data;
};
// Declared by the host's interface; no message carries them.
struct QervPayParams {
  std::string productId, productName, productDesc;
  int price = 0;
  std::string currency, cpOrderId;
};
struct QervGoogleCloudArchiveData {
  struct Item {
    std::string key;
    long long version = 0;
    std::string data;
  };
  std::vector<Item> list;
};

// Readers of the message texts. Each throws std::runtime_error with the reason when the text is
// not a JSON object.
QervLoginResult ParseQervLoginResult(const std::string& json);
QervPayResult ParseQervPayResult(const std::string& json);
QervAdResult ParseQervAdResult(const std::string& json);
QervSnapshotResult ParseQervSnapshotResult(const std::string& json);
// {"code","data"} of an asset-pack message.
std::pair<OptText, OptText> ParseQervPadResult(const std::string& json);

}  // namespace Kovrin
