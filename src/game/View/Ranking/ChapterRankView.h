#pragma once
#include <string>

#include "Main/UIView.h"
#include "View/Ranking/RankViewTabs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AlbumItemRank;
class ChapterRankSelfItem;
class UIButton;
class UIList;

// The album leaderboard ("Prefab/View/Ranking/ChapterRankView", opened with an IntArg album id): the
// week and total tabs, the board rows, the player's row, the album's progress and the buttons to
// the achievement tip and the rank rewards.
class ChapterRankView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Ranking/ChapterRankView";
  static constexpr const char* kItemPath = "Prefab/View/Ranking/ChapterRankItem";

  UIList* uiList = nullptr;
  RankViewTabs tabs;
  engine::Text* week_date = nullptr;
  int albumID = 0;
  engine::Image* cover = nullptr;
  UIButton* btn_close = nullptr;
  engine::Text* album_name = nullptr;
  engine::Text* finishLevel_allLevel = nullptr;
  engine::Text* finishStar_allStar = nullptr;
  engine::Text* challenge_num = nullptr;
  ChapterRankSelfItem* selfItem = nullptr;
  AlbumItemRank* albumItemRank = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;
  void OnClickWeek();
  void OnClickTotal();
  void OnClickAchieve();
  void OnClickSettlement();

  // "{begin month}.{begin day}-{end month}.{end day}" of the week of the device's local date.
  static std::string WeekDates();

 private:
  void FillInfo(bool week);
  void Select(bool week);
};
