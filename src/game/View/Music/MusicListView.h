#pragma once
#include <map>
#include <vector>

#include "Main/UIView.h"
#include "engine/audio/audio_clip.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class AlbumAwardPanel;
class UIList;

// The song-list screen: a strip of album tabs, the songs of the selected album in a recycled list,
// the album's unlock panel (cash or a rewarded ad) or its chests, and the album leaderboard button.
class MusicListView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Music/MusicListView";
  static constexpr const char* kItemPath = "Prefab/View/Music/MusicItem";
  static constexpr const char* kAlbumPath = "Prefab/View/Music/AlbumItem";
  static MusicListView* Instance;  // the view last initialised

  UIList* uiList = nullptr;         // the songs (child "MusicList")
  UIList* albumList = nullptr;      // the album tabs
  std::vector<int> nowList;         // the level ids of the album shown
  int nowPlayingId = -1;            // the level whose preview is current
  int changeAlbumId = 0;            // the selected album
  int albumId = 0;                  // the album whose songs are shown
  std::map<int, float> contentPos;  // album -> saved scroll position of the song list
  float originalWidth = 0, speed = 0;
  ArgPtr onshowArg;
  bool couldPlay = false;  // previews may start (while shown)
  engine::CanvasGroup* unlockPanel = nullptr;
  engine::Text* cashText = nullptr;
  engine::Text* adBtn = nullptr;
  engine::RectTransform* musicList = nullptr;
  engine::CanvasGroup* musicListcg = nullptr;
  AlbumAwardPanel* awardPanel = nullptr;
  engine::RectTransform* albumListrt = nullptr;  // the tab strip's content

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  int ChangeAlbumId() const { return changeAlbumId; }
  // Selects an album: its newest song becomes the current preview and the strip scrolls to it.
  void SetChangeAlbumId(int id);
  void SetAlbumList(int albumIdToShow);
  void CreateAlbums();
  void CreateItem(int albumNo);
  void SetClip(engine::AudioClipPtr clip);
  // The strip was let go after a drag (`movedRight`: it moved right).
  void AlbumPointerUp(engine::RectTransform* rt, bool movedRight);
  void ShowAlbumRanking();
  // Unlocks the selected album by a rewarded ad or for its cash price (taken once, when the coins
  // land and the balance still covers it; taps during the flight do nothing).
  void ClickToUnlock(bool unlockByAd, engine::Transform* btn);
  void ChangeLanguage(ArgPtr arg);
  // The font size of an ad button's text in the current language.
  static int AdTextSize();

  // The selected album's cash price (the second value of its unlock cost).
  int AlbumPrice() const;
  bool unlocking() const { return unlocking_; }

 protected:
  void OnDestroy() override;

 private:
  void UnlockAlbum(int album);
  void FadePanel(engine::CanvasGroup* cg, bool show, engine::Tween& tw);
  bool unlocking_ = false;
  engine::Tween stripTween_, panelTween_, chestTween_;
};
