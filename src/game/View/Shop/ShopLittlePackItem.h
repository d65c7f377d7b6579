#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Config/PayConfig.h"
#include "Event/IArg.h"
#include "Main/Award.h"
#include "engine/core/component.h"
#include "engine/device/date_time.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct EventListener;
class UIButton;

// A small cell of the shop (sections 101 and 104): one row sold in the store, for free, for a
// rewarded ad or for diamonds, with an optional limit per refresh period, a sold-out mask with its
// countdown (daily at local midnight or after a number of hours), a follow-up row that takes the
// cell over once the row sells out, and bundle, single or weighted-random awards granted through
// the reward view.
//
// Stored per row: encrypted "ClickCount<id>" (purchases in the period), plain "finish_datetime<id>"
// (the next refresh, ISO 8601 local time) and plain "TestTime" (when a countdown was last set up).
class ShopLittlePackItem : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/ShopLittlePackItem";

  // Set by the template.
  engine::Image* img_icon = nullptr;
  engine::Text* countText = nullptr;
  engine::Image* img_white = nullptr;
  engine::GameObject* t_pack = nullptr;
  engine::Text* packCountText = nullptr;
  engine::GameObject* t_freepack = nullptr;
  engine::GameObject* img_ad = nullptr;
  engine::Text* freeCountText = nullptr;
  engine::GameObject* t_diamandpack = nullptr;
  engine::GameObject* img_diamand = nullptr;
  engine::Text* diamondPriceText = nullptr;
  engine::Text* diamondCountText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* orginPriceText = nullptr;
  engine::GameObject* img_orgin = nullptr;
  engine::GameObject* t_off = nullptr;
  engine::GameObject* img_hand = nullptr;
  engine::Text* offText = nullptr;
  engine::GameObject* img_mask = nullptr;
  engine::Text* refreshText = nullptr;
  engine::GameObject* img_mask_soldout = nullptr;

  std::string awardTag;
  std::vector<Award> awards;
  std::vector<int> ratios;
  int ClickCount = 0;
  PayConfig config;
  bool InitSuccess = false;
  UIButton* buyButton = nullptr;
  engine::GameObject* little = nullptr;
  engine::GameObject* more = nullptr;
  engine::Tween tw;
  std::shared_ptr<EventListener> FreeText;
  engine::TimeSpan timeSpan;

  void Init(const PayConfig& con);
  void FindChild();
  void CheckClickBuyCount();
  void OnBtnClick();
  void IssueReward();
  void PaySuccess(ArgPtr arg);
  void CreateFreshListener();
  void RefreshTime();

  // The award of a weighted draw: the first whose running sum of weights reaches r (1 .. total).
  static int Pick(const std::vector<int>& weights, int r);
  // Seeds the draws of the random cells of the current engine (tests).
  static void SetDrawSeed(uint32_t seed);
  // The tick object of the row's countdown, while one runs.
  engine::GameObject* Tick() const;

  static std::string ClickKey(int id) { return "ClickCount" + std::to_string(id); }
  static std::string DeadlineKey(int id) { return "finish_datetime" + std::to_string(id); }
  // A deadline stored under "finish_datetime<id>" (absent or unreadable: nothing).
  static std::optional<engine::DateTime> Deadline(int id);
  static void SetDeadline(int id, const engine::DateTime& when);
  static std::string IsoText(const engine::DateTime& t);

 private:
  bool Daily() const { return !config.refresh.empty(); }
  bool Periodic() const { return config.total_refresh > 0; }
  bool SoldOut() const { return config.PurchaseCount >= 1 && ClickCount >= config.PurchaseCount; }
  int Kind() const { return config.type.empty() ? 0 : config.type[0]; }
  int DiamondPrice() const { return config.type.size() > 1 ? config.type[1] : 0; }
  void ParseAwards();
  void ShowKind();
  void ShowBadge();
  void ShowSparkles();
  void WriteFreeCounter();
  void WriteCountdown();
  void StopTick();
  void StartTick();
  void AddFlights(const std::vector<Award>& granted);
  std::shared_ptr<EventListener> payListener_;
  engine::GameObject* tick_ = nullptr;
};
