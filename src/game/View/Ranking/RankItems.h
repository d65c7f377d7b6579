#pragma once
// The rows of the song and album leaderboards: list rows bound to a board row by index, and the
// player's own fixed row under the list.
#include <memory>
#include <string>
#include <vector>

#include "UIList/UIComponent.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

// One row of an album board.
class ChapterRankItem : public UIComponent {
 public:
  engine::Text* rank_num = nullptr;
  engine::Image* rank_bottom = nullptr;
  engine::Image* role_icon = nullptr;
  engine::Image* country_icon = nullptr;
  engine::Text* role_name = nullptr;
  engine::Text* perfect = nullptr;
  engine::Text* score = nullptr;
  engine::Text* stars = nullptr;
  engine::Image* image_bg = nullptr;
  engine::CanvasGroup* group = nullptr;
  int index = 0;
  std::shared_ptr<QuillmereBillboard::UserInfo> userInfo;
  std::shared_ptr<QuillmereBillboard::AlbumInfo> albumInfo;
  static constexpr const char* ComboMaster = "PerfectCombo Master";
  static constexpr const char* PerfectMaster = "Perfect Master";
  engine::Sequence seq;

  void OnInit() override;
  void SetData(int index) override;
  void OnRefresh();
};

// The player's row of an album board.
class ChapterRankSelfItem : public engine::Component {
 public:
  engine::Text* rank_num = nullptr;
  engine::Image* role_icon = nullptr;
  engine::Image* country_icon = nullptr;
  engine::Text* role_name = nullptr;
  engine::Text* perfect = nullptr;
  engine::Text* score = nullptr;
  engine::Text* stars = nullptr;
  int index = -1;
  int albumID = 0;
  std::shared_ptr<QuillmereBillboard::UserInfo> userInfo;
  std::shared_ptr<QuillmereBillboard::AlbumInfo> albumInfo;

  void OnInit();
  void SetData(int id);
  void OnRefresh();
};

// One row of a song board.
class SingleRankItem : public UIComponent {
 public:
  engine::CanvasGroup* group = nullptr;
  engine::Image* rank_bottom = nullptr;
  engine::Text* rank_num = nullptr;
  engine::Image* image_bg = nullptr;
  engine::Image* role_icon = nullptr;
  engine::Image* country_icon = nullptr;
  engine::Text* role_name = nullptr;
  std::vector<engine::Image*> itemImgs;
  std::vector<engine::Image*> starImgs;
  engine::Text* achiveMent = nullptr;
  engine::Text* score = nullptr;
  int index = 0;
  std::shared_ptr<QuillmereBillboard::UserInfo> userInfo;
  std::shared_ptr<QuillmereBillboard::LevelInfo> levelInfo;
  static constexpr const char* Combo = "ALL COMBO";
  static constexpr const char* Perfect = " ALL PERFECT";
  engine::Sequence seq;

  void OnInit() override;
  void SetData(int index) override;
  void OnRefresh();
};

// The player's row of a song board.
class SingleRankSelfItem : public engine::Component {
 public:
  engine::Text* rank_num = nullptr;
  engine::Image* role_icon = nullptr;
  engine::Image* country_icon = nullptr;
  engine::Text* role_name = nullptr;
  std::vector<engine::Image*> itemImgs;
  std::vector<engine::Image*> starImgs;
  engine::Text* achiveMent = nullptr;
  engine::Text* score = nullptr;
  int index = -1;
  int levelID = 0;
  std::string musicID;
  std::shared_ptr<QuillmereBillboard::UserInfo> userInfo;
  std::shared_ptr<QuillmereBillboard::LevelInfo> levelInfo;

  void OnInit();
  void SetData(int id);
  void OnRefresh();
};

// The player's rank text on their own row: "---" without points, the place word for places 1 to
// 30 (empty when the word is missing), else the word "ChartRankNum_31" over the estimated share.
struct SelfRankText {
  std::string text;
  bool place = false;  // centred at x -281.6 when a place, left-aligned at -252.7 when a share
};
SelfRankText MakeSelfRankText(int index, int points, bool total);
