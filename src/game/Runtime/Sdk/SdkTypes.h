/*
 * Defines the callback aliases, enums and plain data structures exchanged between the game and the
 * SDK. Requests go in as small structures or simple arguments, and answers come back as result
 * structures passed to an Action or ActionOf callback. Numbers, flags and enum fields have
 * defaults and strings and lists start empty, so a fresh structure can be filled in part.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kovrin {

using Action = std::function<void()>;
// ActionOf<int, std::string> is a function taking an int and a string by value; with no types it
// is the same as Action.
template <class... T>
using ActionOf = std::function<void(T...)>;
using StringMap = std::map<std::string, std::string>;

// Only the first value is written out and the others count up from it, so Level_10 is 10.
// Inserting a level in the middle would shift those after it.
enum class EventLevel {
  Level_0 = 0,
  Level_1,
  Level_2,
  Level_3,
  Level_4,
  Level_5,
  Level_6,
  Level_7,
  Level_8,
  Level_9,
  Level_10
};
// Numbering starts at 1, so a zero-initialised value matches none of the names.
enum class SpecialEventName { ShareAction = 1, TutorialFinish = 2, GameReady = 3, ClickVideo = 4 };
struct SpecialEventPropKey {
  static constexpr const char* COST_TIME_MS = "CostTimeMs";
};
enum class BannerType { Bottom = 0, Top = 1 };
enum class PatchAdType { Center = 0, Bottom = 1, Custom = 2 };
enum class CallBackCode { IntersOnClose = 0 };
enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
// Zero means WIFI and not UnKnown, so a zero-initialised value reads as a WIFI connection.
enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
enum class CrossActionType { Show = 0, Click = 1 };
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };
// The values are not consecutive: Friends is 3, so don't derive them from a list index.
enum class LeaderboardCollection { Public = 0, Friends = 3 };

struct Vector2Int {
  int x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};
struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;
};

// Games services.
enum class GooglePlayGameCode {
  // Codes from 1001 to 1008 are failures, 2000 and 2001 tell the login state, and those from 8000
  // on are completions. The value 8002 is not assigned.
  OpenFailed = 1001,
  ReadFailed = 1002,
  NotFind = 1003,
  SaveEmpty = 1004,
  SaveError = 1005,
  ActiveEventLoadCompletedFailed = 1006,
  CurrentPlayerLeaderboardScoreLoadFailed = 1007,
  TopScoresLoadFailed = 1008,
  LoginNot = 2000,
  LoginPass = 2001,
  LoadCompleted = 8000,
  SaveCompleted = 8001,
  ActiveEventLoadCompleted = 8003,
  CurrentPlayerLeaderboardScoreLoadCompleted = 8004,
  TopScoresLoadCompleted = 8005,
};
struct LoginGooglePlayGameResult {
  // A plain int, so comparing it with a GooglePlayGameCode needs a cast. The default 0 is none of
  // those codes.
  int code = 0;
  std::string playerId, playerName, failMsg;
};
struct LoadSnapshotResult {
  int code = 0;
  std::string failMsg, data;
};
struct SaveSnapshotResult {
  int code = 0;
  std::string failMsg;
};
struct LeaderboardScoreInfo {
  // Rank and score are text: compared as strings, "10" sorts before "9", so convert them before
  // ordering.
  std::string rank, rawScore, timestampMillis, displayRank, displayScore, scoreHolderDisplayName,
      scoreHolderIconImageUrl;
};
struct CurrentPlayerLeaderboardScoreLoadResult {
  int code = 0;
  std::string leaderboardId;
  LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
  LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
  LeaderboardScoreInfo info;
  std::string failMsg;
};
struct TopScoresLoadResult {
  int code = 0;
  std::string leaderboardId;
  LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
  LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
  std::vector<LeaderboardScoreInfo> infos;
  std::string failMsg;
};

// Device and cross-promotion.
struct DeviceInfo {
  // Two separate fields that differ only in case; setting one leaves the other empty.
  std::string GAID, gaid;
  double availRuntimeMemory = 0;
  std::string systemRuntimeMemory, gameVersion;
  int gameCode = 0;
  std::string gamePackage, gameSHA1, country;
};
struct CrossInfo {
  std::string type, name, package, pic, desc;
  int weight = 0;
  bool isInstall = false;
};

// Store.
enum class ProductInfoType { InApp = 1, Subscribe = 2 };
struct ProductInfo {
  std::string id, name, desc, price, originalPrice;
  std::vector<std::string> offerTags;
  std::string priceCurrencyCode;
  // The default 0 is neither InApp (1) nor Subscribe (2), so an unset type can be recognised.
  int type = 0;
};
struct SubscribeState {
  std::string productId;
  int64_t expireTime = 0;  // milliseconds since 1970-01-01 UTC
  bool expireVaild = false;
};
using RequestProductInfoResult = std::function<void(bool success, const std::vector<ProductInfo>& infos)>;
using RequestSubscribeStatesResult = std::function<void(bool success, const std::vector<SubscribeState>& states)>;

// Web.
struct HttpGetSuccessResult {
  std::string Data;
  StringMap Header;
  int64_t StatusCode = 0;
};
struct HttpPostSuccessResult {
  std::string Data;
  StringMap Header;
  // Spelled StatusCode in HttpGetSuccessResult, so code written for both results can't use one
  // field name.
  int64_t StateCode = 0;
};

// Cloud save.
struct ArchiveKeyInfo {
  std::string key;
  int64_t version = 0;
};
struct CloudArchiveGetKeysResult {
  std::vector<ArchiveKeyInfo> KeyVersion;
};
struct CloudArchiveGetDateResult {
  std::string Key;
  int64_t Version = 0;
  std::string Content;
};

// Operations only other channels serve.
struct FeedDirectPlayInfo {
  int gameScene = 0;  // OfflineEarnings 1, StaminaRecovery 2, ImportantEventDrops 3
  std::string extra;
};
struct ImRankData {
  int dataType = 0;
  std::string value;
  int priority = 0;
  std::string zoneId, extra;
};
struct ImRankListInfo {
  std::string rankType;
  int dataType = 0;
  std::string relationType, suffix, rankTitle, zoneId;
};
struct RankData {
  std::string rankId, rankCategory, groupId, maxRank;
};
struct RankResponseInfo {
  std::string userId, score, rankId, extra;
};
struct UpScore {
  std::string rankId, rankCategory, groupId;
  int score = 0;
  std::string extra;
};
struct ShareTaskDetailInfo {
  std::string uid, ext;
};
struct SubsidyItem {
  int buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0;
};
struct SubsidyInfoResult {
  bool hasSubsidy = false;
  std::vector<SubsidyItem> subsidyItems;
};
struct GameClubDataByType {
  int64_t dataType = 0;
  int64_t value = 0;
};
struct RankingInfo {
  std::string rankId, rankCategory, groupId, maxRank;
};

// A game-club button of the mini-game platforms.
class IWXGameClubBtn {
 public:
  // Virtual so that deleting through the interface runs the derived destructor. It does not call
  // Destroy() itself.
  virtual ~IWXGameClubBtn() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};
// A button whose methods do nothing, so callers can use it like any other without a null check.
// SetShareStyle is not part of the interface and can be called only through this type.
class SimpleWXGameClubBtn : public IWXGameClubBtn {
 public:
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
  void SetShareStyle() {}
};

}  // namespace Kovrin
