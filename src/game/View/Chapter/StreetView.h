#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "Main/UIView.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TipClose;
class UIButton;

// The street of chapters: three houses; a tapped house bounces and opens its chapter's card with
// its number, name, task progress, the chapter's character dressed as far as the player has got,
// and an enter button or a lock. The star button opens the chapter-star rewards.
class StreetView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Chapter/StreetView";
  static constexpr const char* RETURN_KEY = "ChapterDesc8";
  static constexpr const char* GO_KEY = "ChapterDesc7";

  std::array<engine::RectTransform*, 3> houseRect{};
  engine::RectTransform* streetRect = nullptr;
  int SelectHouse = 0;
  engine::RectTransform* chapterInfo = nullptr;
  TipClose* chapterTipClose = nullptr;
  engine::Text* chapterInfoBtnText = nullptr;
  engine::Text* chapterInfoChapter = nullptr;
  engine::Text* chapterInfoTextBack = nullptr;
  engine::Text* chapterInfoName = nullptr;
  engine::RectTransform* chapterInfoBack = nullptr;
  engine::RectTransform* roleHead = nullptr;
  engine::Image* chapterInfoHandle = nullptr;
  engine::Image* chapterInfoChapterColor = nullptr;
  engine::Image* chapterInfoChapterBtn = nullptr;
  engine::Image* Lock = nullptr;
  engine::Image* slider = nullptr;
  UIButton* RoomButton = nullptr;
  engine::GameObject* star_red_point = nullptr;
  std::array<float, 3> scaleXs{1, 1, 1};
  std::unordered_map<int, engine::Ref<engine::RectTransform>> roles;
  std::array<engine::Tween, 3> twist{};

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;
  void OnClickHouse(int index);
  void OnClickChapterBtn();
  void OnClickReturn();
  void OnClickChapterStar();

  // The chapter's character template: built-in for 101, addressable for the others.
  static std::string RoleTemplate(int chapter);

 private:
  engine::RectTransform* Preview(int chapter);
  void Dress(engine::GameObject* role, int chapter);
};
