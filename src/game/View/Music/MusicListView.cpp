/*
 * Drives the song list screen: a strip of albums, the songs of the chosen album, and a panel that
 * unlocks a locked album by ad or cash. OnShow or a released drag picks the album through
 * SetChangeAlbumId, which also starts loading the preview of its newest song. OnRefresh then sets
 * the panels for the lock state and lets CreateItem fill the list. Clips arrive later through
 * SetClip, which checks them against nowPlayingId, so that field has to be current before a load
 * starts.
 */
#include "View/Music/MusicListView.h"

#include <algorithm>
#include <cmath>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/PianoLevelConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/AlbumAwardPanel.h"
#include "View/Music/MusicManager.h"
#include "View/Music/MusicNeighbours.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/display.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

MusicListView* MusicListView::Instance = nullptr;

namespace {

template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Without a table row the album comes from the hundreds of the level: 205 gives 2 + 100 = 102.
int AlbumOfLevel(int levelId) {
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  return row ? row->level_album_id : levelId / 100 + 100;
}

void ShowAlert(const std::string& word) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(word)));
}

}  // namespace

void MusicListView::OnInit() {
  UIView::OnInit();
  Instance = this;
  contentPos.clear();
  // The callbacks below can run after the view is gone, so they hold this reference and test it
  // instead of capturing the raw pointer.
  engine::Ref<MusicListView> self(this);
  CoroutineManager::DelayFrameInvoke(
      [self] {
        MusicListView* v = self.Get();
        if (!v || engine::Screen::width() <= 0) return;
        // Only screens taller than about 16:9 get the lower top edge: 2400 by 1080 is 2.22 and
        // qualifies, 1920 by 1080 is just under the limit. The right offset is kept.
        if (float(engine::Screen::height()) / float(engine::Screen::width()) > 1.778f) {
          engine::RectTransform* rt = v->gameObject()->rectTransform();
          rt->set_offsetMax({rt->offsetMax().x, -55});
        }
      },
      0);

  engine::Transform* root = transform();
  uiList = Part<UIList>(root, "MusicList/Viewport/Content");
  albumList = Part<UIList>(root, "AlbumList/Viewport/Content");
  musicList = root->Find("MusicList") ? root->Find("MusicList")->gameObject()->rectTransform() : nullptr;
  musicListcg = Part<engine::CanvasGroup>(root, "MusicList");
  unlockPanel = Part<engine::CanvasGroup>(root, "UnlockPanel");
  cashText = Part<engine::Text>(root, "UnlockPanel/Cash/Text");
  adBtn = Part<engine::Text>(root, "UnlockPanel/Ad/Text");
  awardPanel = Part<AlbumAwardPanel>(root, "AlbumAwardPanel");
  albumListrt = albumList ? albumList->RectTransform() : nullptr;

  const float width = gameObject()->rectTransform()->rect().width;
  if (uiList) uiList->CellSize.x = width - 10;
  if (albumList) {
    // An album cell is 100 narrower than the view and the right padding takes up the difference: a
    // width of 1080 gives cells of 980 and a padding of 100. This is set before CreateAlbums binds
    // the items.
    albumList->CellSize.x = width - 100;
    albumList->Padding.Right = width - albumList->CellSize.x;
  }
  CreateAlbums();

  if (auto* rank = Part<UIButton>(root, "AlbumRanking"))
    rank->AddClick([self] {
      if (self) self->ShowAlbumRanking();
    });
  if (auto* ad = Part<UIButton>(root, "UnlockPanel/Ad"))
    ad->AddClick([self, ad] {
      if (self) self->ClickToUnlock(true, ad->transform());
    });
  if (auto* cash = Part<UIButton>(root, "UnlockPanel/Cash")) {
    // The cash button passes its coin image, not itself, as the transform that ClickToUnlock hands
    // to FlyCash.
    engine::Transform* coin = cash->transform()->Find("Text/Image");
    cash->AddClick([self, coin] {
      if (self) self->ClickToUnlock(false, coin);
    });
  }
  if (awardPanel) awardPanel->Init();
  EventManager::AddListener(
      "ChangeLanguage",
      [self](ArgPtr a) {
        if (self) self->ChangeLanguage(a);
      },
      gameObject());
  // Called once by hand so that the ad text has the right size before the first language change.
  ChangeLanguage(nullptr);
}

void MusicListView::OnDestroy() {
  // Clears the pointer only if it still names this view, so a newer view that has registered
  // itself stays reachable.
  if (Instance == this) Instance = nullptr;
}

void MusicListView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  engine::PlayerPrefs::SetBool("already_open_musicLisrt", true);
  // Kept until the end of OnRefresh, because CreateItem checks it when deciding whether to
  // remember the scroll position.
  onshowArg = arg;
  // Has to be set before the clips are requested below, as SetClip drops whatever arrives while it
  // is false.
  couldPlay = true;
  if (!ViewManager::IsOpenView(ViewType::PianoPrepareView) && AudioManager::inst)
    AudioManager::inst->PlayOneShot(SoundEffectName::打开页面音效, 1);
  MusicManager& catalogue = MusicManager::Instance();
  // With an argument, a filled list and a game manager present, the view opens on the level that
  // manager reports; otherwise it opens on the newest song's album.
  if (uiList && uiList->ItemNum() > 0 && arg && PianoGameManager::Instance) {
    const int level = PianoGameManager::Instance->NowSongLevelId();
    SetChangeAlbumId(AlbumOfLevel(level));
    // Must follow SetChangeAlbumId, which has just set the album's newest song here. A clip of
    // that song arriving later no longer matches and is dropped by SetClip.
    nowPlayingId = level;
    engine::Ref<MusicListView> self(this);
    if (auto info = catalogue.GetClipInfo(catalogue.LevelIdToMusicInfo(level).musicId))
      catalogue.ClipLoader.LoadClipAsync(info, [self](engine::AudioClipPtr clip) {
        if (self) self->SetClip(clip);
      });
  } else {
    SetChangeAlbumId(AlbumOfLevel(catalogue.GetNewestSong(0, false)));
  }
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(false));
  OnRefresh();
}

void MusicListView::OnHide() {
  // Forgetting the scroll positions makes the next opening place the list by the current song
  // again. Clearing couldPlay keeps a clip still loading from starting after the view is hidden.
  contentPos.clear();
  couldPlay = false;
  UIView::OnHide();
}

// Changes the album, its preview song and the strip position, but not the song rows; callers
// follow it with OnRefresh.
void MusicListView::SetChangeAlbumId(int id) {
  changeAlbumId = id;
  MusicManager& catalogue = MusicManager::Instance();
  nowPlayingId = catalogue.GetNewestSong(id, false);
  engine::Ref<MusicListView> self(this);
  if (auto info = catalogue.GetClipInfo(catalogue.LevelIdToMusicInfo(nowPlayingId).musicId))
    catalogue.ClipLoader.LoadClipAsync(info, [self](engine::AudioClipPtr clip) {
      if (self) self->SetClip(clip);
    });
  SetAlbumList(id);
}

void MusicListView::SetAlbumList(int albumIdToShow) {
  if (!albumList || !albumListrt) return;
  // Album 102 is item 2 of the strip, index 1. The last album is shifted by a further 70.
  const int i = albumIdToShow % 100;
  float x = albumList->GetContentMoveX(i - 1);
  if (i == albumList->ItemNum()) x += 70;
  if (stripTween_.IsActive()) stripTween_.Kill();
  const float distance = std::fabs(albumListrt->anchoredPosition().x - x);
  // The speed is zero when the strip had no width or CreateAlbums has not measured it; jumping
  // there avoids a division by zero and a tween with nothing to move.
  if (speed <= 0 || distance < 0.01f) {
    albumListrt->set_anchoredPosition({x, albumListrt->anchoredPosition().y});
    return;
  }
  stripTween_ = engine::TweenAnchorPosX(albumListrt, x, distance / speed);
}

void MusicListView::CreateAlbums() {
  if (!albumList) return;
  engine::RectTransform* strip = albumList->ViewPort ? albumList->ViewPort : albumListrt;
  originalWidth = strip ? strip->rect().width / 2 : 0;
  // Half the strip width takes 0.2 seconds. For a width of 1000 the speed is 2500 per second, so a
  // move of 1000 lasts 0.4 seconds.
  speed = originalWidth / 0.2f;
  albumList->BindItems(kAlbumPath, static_cast<int>(MusicManager::Instance().infoList.size()));
}

void MusicListView::FadePanel(engine::CanvasGroup* cg, bool show, engine::Tween& tw) {
  if (!cg) return;
  // A fade still running on this panel is stopped first, or two tweens would pull its alpha in
  // different directions.
  if (tw.IsActive()) tw.Kill();
  engine::Ref<engine::CanvasGroup> ref(cg);
  tw = engine::TweenFade(cg, show ? 1.f : 0.f, 0.5f);
  // Touch input follows at the end of the fade: a panel fading in does not take taps until it is
  // fully shown.
  tw.OnComplete([ref, show] {
    if (engine::CanvasGroup* g = ref.Get()) {
      g->interactable = show;
      g->blocksRaycasts = show;
    }
  });
}

void MusicListView::OnRefresh() {
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(changeAlbumId);
  // An album without a table row counts as locked, and AlbumPrice gives 0 for it.
  const bool unlocked = album && album->Unlock();
  if (awardPanel) FadePanel(awardPanel->cg, unlocked, chestTween_);
  FadePanel(unlockPanel, !unlocked, panelTween_);
  // A locked album starts its list 110 lower than an unlocked one.
  if (musicList) musicList->set_offsetMax({musicList->offsetMax().x, unlocked ? -450.f : -560.f});
  if (!unlocked && cashText) cashText->set_text(std::to_string(AlbumPrice()));
  CreateItem(changeAlbumId);
  onshowArg.reset();
}

void MusicListView::CreateItem(int albumNo) {
  if (!uiList) return;
  engine::RectTransform* content = uiList->RectTransform();
  // Saves the scroll position of the album being left, so it must run before albumId changes and
  // the rows are rebound. Albums without an entry are not added here.
  if (auto it = contentPos.find(albumId); it != contentPos.end()) it->second = content->anchoredPosition().y;
  // Zero or a negative number rebuilds the album already shown.
  if (albumNo > 0) albumId = albumNo;
  const auto& albums = MusicManager::Instance().infoList;
  auto levels = albums.find(albumId);
  nowList = levels == albums.end() ? std::vector<int>{} : levels->second;
  uiList->BindItems(kItemPath, static_cast<int>(nowList.size()));

  if (auto it = contentPos.find(albumId); it != contentPos.end()) {
    content->set_anchoredPosition({content->anchoredPosition().x, std::fabs(it->second)});
  } else {
    // No remembered position: scroll to the current song. If it is not in this album, the list
    // stays where it is.
    auto at = std::find(nowList.begin(), nowList.end(), nowPlayingId);
    if (at != nowList.end()) {
      const int index = static_cast<int>(at - nowList.begin());
      uiList->JumpToIndex(index);
      if (index > 0) {
        const float end = uiList->contentSize().y - uiList->ViewPortSize().y;
        float y = content->anchoredPosition().y;
        // Moves back by part of a row so that the song above stays partly in sight. With rows of
        // 170, a y of 400 becomes 300. At or past the end it stops at the end, and the next line
        // keeps it from going below 0.
        y = y >= end ? end : y - uiList->CellSize.y / 1.7f;
        content->set_anchoredPosition({content->anchoredPosition().x, std::max(0.f, y)});
      }
    }
    // Not recorded while the opening argument is pending, so a later rebuild of this album places
    // the list by the current song again.
    if (!onshowArg) contentPos[albumId] = content->anchoredPosition().y;
  }
  uiList->RefreshItem();
  uiList->RefreshAllItem();
  EventManager::Dispatch("SetAlbum");
}

void MusicListView::SetClip(engine::AudioClipPtr clip) {
  if (!couldPlay || !clip) return;
  // Loads can finish out of order after quick album changes. The clip's name is compared with the
  // current song's id, so a preview of an earlier choice is dropped.
  if (clip->name() != MusicManager::Instance().LevelIdToMusicInfo(nowPlayingId).musicId) return;
  engine::AudioSource* music = AudioManager::inst ? AudioManager::inst->backMusic.Get() : nullptr;
  if (MusicNeighbours::DiscPreviewPlaying() && (!music || music->clip() != clip)) MusicNeighbours::StopDiscPreview();
  // A clip already set as background music is not started again; the status event goes out in both
  // cases, so that the rows can update.
  if (music && music->clip() != clip) AudioManager::inst->PlayBackMusic(clip, true, 1);
  EventManager::Dispatch("UpdatePlayStatus");
}

// Snaps the strip after a drag. The first cell whose test point is at or beyond the left edge,
// -contentX, is chosen: the point lies 90% across the cell when movedRight is set, otherwise 10%.
// With cells 1000 wide, centres at 500 and 1500 and contentX at -200, the points 100 and 1100
// choose the second album, while with movedRight the point 900 keeps the first. A short drag is
// therefore enough to turn the page.
void MusicListView::AlbumPointerUp(engine::RectTransform* rt, bool movedRight) {
  if (!albumList || !rt) return;
  const float f = movedRight ? 0.9f : 0.1f;
  const float contentX = rt->anchoredPosition().x;
  const int count = albumList->ItemNum();
  if (count <= 0) return;
  // Used when the strip was dragged beyond the test point of the last cell.
  int chosen = count - 1;
  for (int i = 0; i < count; ++i) {
    const float centre = albumList->GetItemPosition(i).x;
    if (centre - 0.5f * albumList->CellSize.x + f * albumList->CellSize.x >= -contentX) {
      chosen = i;
      break;
    }
  }
  const int album = 101 + chosen;
  // Same album as before: the strip slides back into place, and neither the preview nor the rows
  // are touched.
  if (album == changeAlbumId) {
    SetAlbumList(album);
    return;
  }
  SetChangeAlbumId(album);
  OnRefresh();
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(false));
}

void MusicListView::ShowAlbumRanking() {
  ViewManager::OpenView(ViewType::ChapterRankView, std::make_shared<IntArg>(albumId));
}

int MusicListView::AlbumPrice() const {
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(changeAlbumId);
  // The amount is the second element of the cost; a missing row or a shorter cost gives 0.
  return album && album->unlock_cost.size() >= 2 ? album->unlock_cost[1] : 0;
}

void MusicListView::UnlockAlbum(int album) {
  // First level of the album: 102 gives 2 * 100 + 1 = 201. The unlock goes through that level's
  // catalogue entry, or straight to the album row when there is none.
  const int first = (album % 100) * 100 + 1;
  MusicManager& catalogue = MusicManager::Instance();
  if (auto it = catalogue.MusicList.find(first); it != catalogue.MusicList.end())
    it->second.Unlock(false);
  else if (const PianoAlbumConfig* row = PianoAlbumConfig::GetConfig(album))
    row->SetUnlock(true);
  EventManager::Dispatch("AlbumChange", std::make_shared<BoolArg>(false));
  OnRefresh();
}

void MusicListView::ClickToUnlock(bool unlockByAd, engine::Transform* btn) {
  if (unlocking_) return;  // coins of an earlier tap are still flying
  // Captured by value, so the album that was tapped is the one unlocked, even if the user has
  // moved to another by the time the video or the coins finish.
  const int album = changeAlbumId;
  const PianoAlbumConfig* row = PianoAlbumConfig::GetConfig(album);
  if (!row || row->Unlock()) return;
  engine::Ref<MusicListView> self(this);
  if (unlockByAd) {
    SdkHelper::ShowVideo("musicList", [self, album] {
      if (self) self->UnlockAlbum(album);
    });
    return;
  }
  const int price = AlbumPrice();
  // Checked before the coins fly, so that an unaffordable album shows the alert at once and starts
  // no animation.
  if (Currency::GetAmount(1002) < price) {
    ShowAlert("浮窗_音乐币不足");
    return;
  }
  unlocking_ = true;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::绿钞移动对换版, 1);
  MusicNeighbours::FlyCash(btn, [self, album, price] {
    MusicListView* v = self.Get();
    if (!v) return;
    // Cleared before the payment is tried, so a failed payment does not block the next tap.
    v->unlocking_ = false;
    // The balance may have changed during the flight: the price is taken only when it is still there.
    if (price > 0 && !Currency::SubAmount(1002, price)) {
      ShowAlert("浮窗_音乐币不足");
      return;
    }
    v->UnlockAlbum(album);
  });
}

// Russian and Spanish get smaller type; other languages use 25.
int MusicListView::AdTextSize() {
  const std::string language = AppManager::Language();
  if (language == "Russian") return 17;
  if (language == "Spanish") return 20;
  return 25;
}

// The event argument is not needed, because AdTextSize asks AppManager for the language; that is
// why OnInit can pass null.
void MusicListView::ChangeLanguage(ArgPtr) {
  if (adBtn) adBtn->set_fontSize(AdTextSize());
}
