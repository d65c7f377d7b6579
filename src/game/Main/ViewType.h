/*
 * Names the views for the view manager, which loads, stores and compares them by these strings. A
 * single view's value is the path its template is loaded from, and also its key among the live and
 * open views. A combined value is no path: it is split, and each part is looked up by field name
 * in the table built from Fields().
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

// The template paths of the views. A field's name is the last segment of its path; the two combined
// openings name the fields they open, separated by ";".
struct ViewType {
  // The order inside the string is the order of opening, here the room and then the home view,
  // after all open views have been hidden. The parts are plain text, so renaming a field without
  // changing them still compiles, but the lookup then fails and that part is only logged.
  static constexpr const char* ReturnHall = "RoomView;MainView";
  static constexpr const char* EnterGame = "PianoGameView;PianoPrepareView";
  // Also compared with the front entry of the open list to decide whether idle time is counted, so
  // the home view must be opened by exactly this path.
  static constexpr const char* MainView = "Prefab/View/Main/MainView";
  static constexpr const char* ShopView = "Prefab/View/Shop/ShopView";
  static constexpr const char* PurchaseView = "Prefab/View/Main/PurchaseView";
  static constexpr const char* MainTaskView = "Prefab/View/MainTask/MainTaskView";
  static constexpr const char* MusicListView = "Prefab/View/Music/MusicListView";
  static constexpr const char* SettingView = "Prefab/View/Setting/SettingView";
  static constexpr const char* RoomView = "Prefab/View/Room/RoomView";
  static constexpr const char* TypeSelectView = "Prefab/View/Room/TypeSelectView";
  static constexpr const char* SkinSelectView = "Prefab/View/Room/SkinSelectView";
  // Opened together with PianoPrepareView by EnterGame, which finds both by field name; their
  // paths may therefore change without touching the combined string.
  static constexpr const char* PianoGameView = "Prefab/PianoGameView";
  static constexpr const char* PianoPrepareView = "Prefab/PianoPrepareView";
  static constexpr const char* HardWarningView = "Prefab/View/PianoGame/HardWarningView";
  static constexpr const char* NewPlayerLeadingPanel = "Prefab/NewPlayerLeadingPanel";
  static constexpr const char* NewPlayerFinger = "Prefab/NewPlayerFinger";
  static constexpr const char* SettlementView = "Prefab/View/PianoGame/SettlementView";
  static constexpr const char* StreetView = "Prefab/View/Chapter/StreetView";
  static constexpr const char* ChapterStarView = "Prefab/View/Chapter/ChapterStarView";
  static constexpr const char* DialogueView = "Prefab/View/Guide/DialogueView";
  static constexpr const char* ReplyView = "Prefab/View/Guide/ReplyView";
  static constexpr const char* GetRewardView = "Prefab/View/Reward/GetRewardView";
  static constexpr const char* CoinBalanceView = "Prefab/View/Main/CoinBalanceView";
  static constexpr const char* SingleRankView = "Prefab/View/Ranking/SingleRankView";
  static constexpr const char* ChapterRankView = "Prefab/View/Ranking/ChapterRankView";
  static constexpr const char* RankAchieveView = "Prefab/View/Ranking/RankAchieveView";
  static constexpr const char* RankSettlementView = "Prefab/View/Ranking/RankSettlementView";
  static constexpr const char* ItemDetailsView = "Prefab/View/Item/ItemDetailsView";
  static constexpr const char* SkinShopView = "Prefab/View/SkinShop/SkinShopView";
  static constexpr const char* DailyBonusView = "Prefab/View/DailyBonus/DailyBonusView";
  static constexpr const char* MailView = "Prefab/View/Mail/MailView";
  static constexpr const char* MailDetailView = "Prefab/View/Mail/MailDetailView";
  static constexpr const char* AlertView = "Prefab/View/Other/AlertView";
  static constexpr const char* GuideView = "Prefab/View/Guide/GuideView";
  static constexpr const char* FeatureUnlockView = "Prefab/View/Feature/FeatureUnlockView";
  static constexpr const char* FeatureUnlockInfoView = "Prefab/View/Feature/FeatureUnlockInfoView";
  // Paths need not start with "Prefab/": the whole string is handed to the loader as it is.
  static constexpr const char* GenderView = "Loading/GenderView";
  static constexpr const char* WinClothView = "Prefab/View/WinCloth/WinClothView";
  static constexpr const char* NavigationView = "Prefab/View/Main/NavigationView";

  // Every field as (name, value), in declaration order.
  static const std::vector<std::pair<std::string, std::string>>& Fields();
};
