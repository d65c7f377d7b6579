#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Config/PayConfig.h"
#include "Main/Award.h"
#include "Runtime/Sdk/SdkTypes.h"
#include "engine/device/date_time.h"

// The title word key of each shop section.
struct ShopTitle {
  static const std::unordered_map<int, std::string>& IDToTitle();
};

// The shop model: the shop table grouped into its sections, the follow-up rows, the product-id map,
// the common section cycle anchored at 2024-03-13 00:00 local time, what the store reports (prices,
// subscription states, products) and the monthly card (its awards, days left and the daily gift).
// One per engine, made by Init in the launch sequence.
//
// Stored (encrypted): "SubscribeStates" (the last reported states as JSON), "Monthly_Subscription_Day"
// (days left at the last daily gift) and "Monthly_Gift_Date" (the date of that gift, invariant text).
class ShopManager {
 public:
  static ShopManager* inst;

  std::unordered_map<int, std::vector<PayConfig>> TitleToPayConfigs;  // each list in table order
  std::vector<int> shopSort;                                          // the section order
  std::vector<int> WaitLastConfigIDs;                                 // rows shown only as follow-ups
  std::unordered_map<std::string, int> GIdToConfigId;                 // product id -> row id
  std::unordered_map<int, std::string> Prices;                        // row id -> store price text
  std::unordered_map<std::string, Kovrin::SubscribeState> subscribeStates;
  std::unordered_map<std::string, Kovrin::ProductInfo> productInfos;
  int MonthlyDays = 0;
  bool InitSuccess = false;
  PayConfig MonthlyConfig;
  engine::DateTime BeginRefreshTime;
  engine::TimeSpan ShopTimeSpan;
  int ShopTimeH = 0, ShopTimeD = 0, ShopTimeM = 0;
  std::function<void()> MonthlyIssue;
  int refreshDay = 0;  // 0: the table has no valid cycle
  std::vector<Award> monthlyBuyAward, monthlyDailyAward;
  Award monthlyAllValue;

  static void Init();
  // The row id of a store product id; 0 (logged) for a product no row sells.
  int GetConfigId(const std::string& productId) const;
  // The display price of a row; priceBegin gets the former price of a discount, else nothing.
  std::string GetPriceByConfigID(int ID, std::optional<std::string>& priceBegin) const;
  std::string GetPriceByConfigID(int ID) const;
  void GetShopItemInfo();
  void RefreshShopTime();

  // The launch-order step of the monthly card: ends with exactly one "monthly_finish", dispatched
  // here or by the reward view that shows the daily gift.
  void GetMonthlyGiftState();
  void InitMonthCard(const std::optional<Kovrin::SubscribeState>& monthCard);
  void InitMonthlyInfo();
  // The first card's gift: day count 30, today's date, and the reward view with the daily awards.
  void IssueFirstMonthlyGift();
  // Notes a daily gift: the day count it was given at and today's date.
  static void MarkMonthlyGift(int daysLeft);
  static bool GiftedToday();

  // The remaining time of the section cycle at the local time `now`.
  engine::TimeSpan CycleLeft(const engine::DateTime& now) const;

 private:
  void ComputeCycle();
  void TakeSubscribeStates(const std::vector<Kovrin::SubscribeState>& states);
  void TakeProducts(const std::vector<Kovrin::ProductInfo>& infos);
  std::optional<Kovrin::SubscribeState> CardState() const;
  void PostMissedDayMails(int stored);
  void FinishMonthlyStep();
  bool monthlyStepOpen_ = false;
};
