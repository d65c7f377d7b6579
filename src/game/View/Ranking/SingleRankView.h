#pragma once
#include <string>

#include "InfoStructures/MusicInfo.h"
#include "Main/UIView.h"
#include "View/Ranking/RankViewTabs.h"

namespace engine {
class RawImage;
class Text;
class Transform;
}  // namespace engine
class SingleRankSelfItem;
class UIButton;
class UIList;

// The song leaderboard ("Prefab/View/Ranking/SingleRankView", opened with an IntArg level id): the
// week and total tabs, the board rows, the player's row, the song's cover, names and hard-mode
// difficulty, and the buttons to the achievement tip and the rank rewards.
class SingleRankView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Ranking/SingleRankView";
  static constexpr const char* kItemPath = "Prefab/View/Ranking/SingleRankItem";

  UIList* uiList = nullptr;
  RankViewTabs tabs;
  engine::Text* week_date = nullptr;
  int nowLevelId = -1;
  UIButton* btn_close = nullptr;
  engine::RawImage* song_img = nullptr;
  engine::Text* album_name = nullptr;
  engine::Text* album_music_id = nullptr;
  engine::Text* difficulty = nullptr;
  engine::Text* difficultyNum = nullptr;
  engine::Transform* t_difficulty_parent = nullptr;
  engine::Text* song_name = nullptr;
  engine::Text* singer_name = nullptr;
  SingleRankSelfItem* selfItem = nullptr;
  MusicInfo musicInfo;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override {}
  void OnClickWeek();
  void OnClickTotal();
  void OnClickAchieve();
  void OnClickSettlement();

 private:
  void Select(bool week);
};
