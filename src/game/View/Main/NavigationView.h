#pragma once
#include <functional>
#include <map>
#include <vector>

#include "Main/UIView.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
class SelfRotation;
class UIButton;

enum class NavigationSelection { None = 0, Shop = 1, Room = 2, Album = 3 };

// The bottom bar of the home screen: the Shop and Album tabs, which switch between the shop and the
// song list under the home overlay, and the room selection with its quick-play panel (the newest
// song's cover, name, singer and difficulty, a play button and a disc that previews its music).
// Tabs widen, pulse and move a highlight strip as the selection changes; the Shop tab is greyed out
// while the shop is locked and refuses once every task of the last chapter is done.
class NavigationView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Main/NavigationView";
  static NavigationView* Inst;

  NavigationSelection navigationSelection = NavigationSelection::None;
  std::vector<NavigationSelection> selections;  // tabs in screen order: Shop, Album
  std::map<NavigationSelection, UIButton*> selectionBtns;
  std::vector<engine::Image*> selectionBgImgs;
  std::vector<engine::Image*> selectionIconImgs;
  std::map<NavigationSelection, std::function<void()>> selectionCloseFuns;
  float all_width = 720, selection_width = 432, no_selection_width = 288, line_width = 3;
  bool musicPlay = false;
  bool down_task = false;  // a clip load of the disc is running
  bool cancel = false;
  engine::Sequence btn_sequence, icon_sequence;
  static constexpr engine::Color easyColor{0.427f, 0.816f, 0.494f, 1};
  static constexpr engine::Color normalColor{0.333f, 0.4f, 0.902f, 1};
  static constexpr engine::Color hardColor{0.886f, 0.325f, 0.188f, 1};

  // Quick-play panel "rect_play".
  engine::RectTransform* rect_play = nullptr;
  std::vector<engine::Image*> stars;
  engine::RawImage* cover = nullptr;
  engine::Text* songName = nullptr;
  engine::Text* singerName = nullptr;
  engine::Text* difficulty = nullptr;
  UIButton* playBtn = nullptr;
  UIButton* discBtn = nullptr;
  SelfRotation* discOuter = nullptr;
  SelfRotation* discInner = nullptr;
  engine::GameObject* playIcon = nullptr;
  engine::GameObject* pauseIcon = nullptr;
  engine::ParticleSystem* discParticles = nullptr;
  SelfRotation* albumCd = nullptr;  // "rotate_cd" under the album icon
  engine::CanvasGroup* canvasGroup_TaskAllCompleteTip = nullptr;
  engine::Tween tipTween;

  // Tab parts.
  engine::Image* shopLock = nullptr;
  engine::Image* shopIcon = nullptr;
  engine::Text* shopLabel = nullptr;
  engine::Image* albumLock = nullptr;
  engine::Image* albumExtra = nullptr;
  engine::Text* albumLabel = nullptr;
  engine::Image* img_room_icon = nullptr;
  engine::Image* img_cloud = nullptr;
  engine::RectTransform* topStrip = nullptr;
  engine::RectTransform* indicator = nullptr;
  engine::RectTransform* lineLeft = nullptr;
  engine::RectTransform* lineRight = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;
  // Escape: the room selection leaves the song list or the shop.
  void OnClickBack() override;

  void SetBtnEnable(bool on);
  void OnClickAlbumUp(bool begin);
  void OnClickShopUp(bool begin);
  void OnClickRoomUp(bool begin);
  void OnClickDown(NavigationSelection selection);
  void OnClickCancel();
  void OnPlayMusic(bool byCode);
  void OnClickEnterLevel();
  void SetInfo(int levelId);
  void LanguageChange(ArgPtr arg);
  void OnCloseShop();
  void OnCloseAlbum();
  void OnCloseRoom();
  void OnClickArena() {}
  void OnCloseChallenge() {}
  void OnClickChallengeUp(bool) {}

  // The text `full` cut back at letters or digits, with "...", until `label` shows it within `limit`.
  static std::string FitName(engine::Text* label, const std::string& full, float limit);
  // The colour of a difficulty word key.
  static engine::Color DifficultyColor(const std::string& key);

 protected:
  void OnDestroy() override;

 private:
  void SetBtnTranInfo(NavigationSelection selection);
  void IconAndTextAnim(int index);
  void RunClose();
  void StopDisc();
  void SetDifficulty(int levelId);
  int TabIndex(NavigationSelection s) const;
  bool listensLanguage_ = false;
  int newestLevel_ = 0;
  int loadSerial_ = 0;
};
