/*
 * Runs one row of the song list: shows a song, previews its music, unlocks its level and starts
 * it. OnInit finds the row's parts and connects buttons and events, and SetData then picks the
 * level whose record OnRefresh displays. Which row counts as playing is decided by MusicListView's
 * nowPlayingId together with the clip on the background source, and an "UpdatePlayStatus" event
 * makes the rows compare themselves with both. Covers, clips and coin flights finish later, so
 * their callbacks hold a reference to the row and test it before use.
 */
#include "View/Music/MusicItem.h"

#include <algorithm>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/ConstConfig.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/AudioVisualization2D.h"
#include "Tool/LoopEffects.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Guide/GuideManager.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "View/Music/MusicNeighbours.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/Reward/SongNameFit.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Gives null when the root or the child is missing, so a layout without some part still works as
// long as users of the result test it.
template <class T>
T* Part(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* Child(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// Input is switched together with the alpha, since a face that is merely transparent could still
// catch taps meant for the other one.
void ShowFace(engine::CanvasGroup* cg, bool on) {
  if (!cg) return;
  cg->alpha = on ? 1.f : 0.f;
  cg->interactable = on;
  cg->blocksRaycasts = on;
}

// An unknown key gives empty text.
std::string Word(const std::string& key) {
  auto it = WordConfig::config().find(key);
  return it == WordConfig::config().end() ? std::string() : it->second;
}

void ShowAlert(const std::string& word) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(word)));
}

MusicListView* View() { return MusicListView::Instance; }

}  // namespace

engine::RectTransform* MusicItem::Rect_Transform() {
  if (!rect_) rect_ = gameObject()->rectTransform();
  return rect_;
}

void MusicItem::OnInit() {
  engine::Transform* root = transform();
  BotBg = Part<engine::Image>(root, "Bg");
  albumIcon = Part<engine::RawImage>(root, "Cover");
  musicName = Part<engine::Text>(root, "MusicName");
  singerName = Part<engine::Text>(root, "SingerName");
  beforeunlock = Part<engine::CanvasGroup>(root, "beforeunlock");
  afterunlock = Part<engine::CanvasGroup>(root, "afterunlock");
  beforeDifficulty = Part<engine::Text>(root, "beforeunlock/Difficulty");
  afterDifficulty = Part<engine::Text>(root, "afterunlock/Difficulty");
  unlockMask = Part<engine::Image>(root, "beforeunlock/unlock_mask");
  stars.clear();
  // A missing star is stored as null, so position i always stands for star i + 1.
  for (int i = 1; i <= 3; ++i) stars.push_back(Part<engine::Image>(root, "afterunlock/star" + std::to_string(i)));
  btnplay = Child(root, "PlayMusicBtn");
  playingObj = Child(root, "Playing");
  playingText = Child(root, "Loading");
  audioVisualization2D = Part<AudioVisualization2D>(root, "Bars");
  lightFlows = gameObject()->GetComponentsInChildren<LightFlow>(true);
  cashBtn = Child(root, "beforeunlock/Cash");
  adBtn = Child(root, "beforeunlock/Ad");
  adText = Part<engine::Text>(root, "beforeunlock/Ad/Text");
  cg = gameObject()->GetComponent<engine::CanvasGroup>();
  // EnterAnim fades the whole row through this group, so one is added when the layout has none.
  if (!cg) cg = gameObject()->AddComponent<engine::CanvasGroup>();

  // The callbacks below capture this reference instead of the bare pointer and do nothing once the
  // row is gone.
  engine::Ref<MusicItem> self(this);
  if (auto* bg = BotBg ? BotBg->gameObject()->GetComponent<UIButton>() : nullptr) {
    bg->AddClick([self] {
      if (self) self->ClickPlay();
    });
    bg->AddBtnDown([self] {
      if (self) self->Press(0.95f);
    });
    bg->AddBtnUp([self] {
      if (self) self->Press(1.f);
    });
  }
  if (auto* play = btnplay ? btnplay->GetComponent<UIButton>() : nullptr)
    play->AddClick([self] {
      if (self) self->ClickPlay();
    });
  if (auto* cash = cashBtn ? cashBtn->GetComponent<UIButton>() : nullptr) {
    // The coin picture in the button is passed on as the starting point of the coin flight.
    engine::Transform* coin = cash->transform()->Find("Text/Image");
    cash->AddClick([self, coin] {
      if (self) self->UnlockMusic(false, coin);
    });
    // The same constant that UnlockMusic charges, so the shown price and the real one agree.
    if (auto* price = Part<engine::Text>(cash->transform(), "Text")) price->set_text(ConstConfig::GetString("114"));
  }
  if (auto* ad = adBtn ? adBtn->GetComponent<UIButton>() : nullptr)
    ad->AddClick([self] {
      if (self) self->UnlockMusic(true, nullptr);
    });
  if (auto* start = Part<UIButton>(root, "afterunlock/Start"))
    start->AddClick([self] {
      if (self) self->MusicPlayClick();
    });
  if (audioVisualization2D) {
    if (AudioManager::inst) audioVisualization2D->_audio = AudioManager::inst->backMusic.Get();
    for (engine::Image* bar : audioVisualization2D->_uiList) bar->set_color({0.98f, 0.969f, 0.753f, 1});
  }
  EventManager::AddListener(
      "UpdatePlayStatus",
      [self](ArgPtr a) {
        if (self) self->UpdatePlayStatus(a);
      },
      gameObject());
  EventManager::AddListener(
      "ChangeLanguage",
      [self](ArgPtr a) {
        if (self) self->ChangeLanguage(a);
      },
      gameObject());
  EventManager::AddListener(
      "SetAlbum",
      [self](ArgPtr a) {
        if (self) self->EnterAnim(a);
      },
      gameObject());
  // Applies the text size for the current language now, as the event only reports later changes.
  ChangeLanguage(nullptr);
}

// Ends a scale animation still running before starting the next, so that a quick press and release
// do not drive the scale at the same time.
void MusicItem::Press(float scale) {
  if (tw.IsActive()) tw.Kill(true);
  tw = engine::TweenScale(transform(), scale, 0.1f);
}

// idx is a place in the view's nowList, which holds level ids. Without a view or with an index out
// of range the row keeps what it showed.
void MusicItem::SetData(int idx) {
  MusicListView* view = View();
  if (!view || idx < 0 || idx >= static_cast<int>(view->nowList.size())) return;
  index = idx;
  _info = MusicManager::Instance().LevelIdToMusicInfo(view->nowList[static_cast<size_t>(idx)]);
  OnRefresh();
}

// Without a game manager the main mode is assumed.
const MusicModeInfo* MusicItem::ShownMode() const {
  const bool hard = PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == ::PianoGameMode::Hard;
  return PianoPrepareView::ShownRecord(_info, hard ? ::PianoGameMode::Hard : ::PianoGameMode::Main);
}

engine::Color MusicItem::DifficultyColor(const std::string& key) { return PianoPrepareView::DifficultyColor(key); }

void MusicItem::OnRefresh() {
  MusicManager& catalogue = MusicManager::Instance();
  engine::Ref<MusicItem> self(this);
  if (auto cover = catalogue.GetCoverInfo(_info.musicId)) {
    // The cover may arrive after the row has been given another song; SetCover sorts that out.
    catalogue.CoverLoader.LoadTextureAsync(cover, [self](std::shared_ptr<engine::Texture> t) {
      if (self) self->SetCover(std::move(t));
    });
  }
  if (BotBg) BotBg->set_color(engine::Color::white());
  if (musicName) SongNameFit::Fit(musicName, _info.musicName, kNameWidth);
  if (singerName) SongNameFit::Fit(singerName, _info.singerName, kNameWidth);
  if (const MusicModeInfo* mode = ShownMode()) {
    const std::string word = Word(mode->difficulty);
    // Both faces get the text, because StatusCheck below decides which of them is visible.
    for (engine::Text* t : {beforeDifficulty, afterDifficulty}) {
      if (!t) continue;
      t->set_text(word);
      t->set_color(DifficultyColor(mode->difficulty));
    }
  }
  StatusCheck(_info);
  // Has to follow the reset of the background to white above, as it puts the playing colour back
  // when this row is the one playing.
  UpdatePlayStatus(nullptr);
}

void MusicItem::SetCover(std::shared_ptr<engine::Texture> texture) {
  // CoverLoader names each texture after its song id, so a late cover of the row's earlier song is
  // dropped here.
  if (!texture || !albumIcon || texture->name != _info.musicId) return;
  albumIcon->set_texture(std::move(texture));
}

void MusicItem::StatusCheck(const ::MusicInfo& info) {
  // A record without mode information counts as locked.
  const bool unlocked = info.modeInfo && info.modeInfo->unlock();
  ShowFace(afterunlock, unlocked);
  ShowFace(beforeunlock, !unlocked);
  if (!unlocked) {
    const PianoAlbumConfig* album = View() ? PianoAlbumConfig::GetConfig(View()->ChangeAlbumId()) : nullptr;
    const bool albumUnlocked = album && album->Unlock();
    // A level can be bought only in an unlocked album. In a locked one both buttons are hidden and
    // the mask darkens the row at 0.4 instead of 0.
    if (cashBtn) cashBtn->SetActive(albumUnlocked);
    if (adBtn) adBtn->SetActive(albumUnlocked);
    if (unlockMask) unlockMask->set_color({0, 0, 0, albumUnlocked ? 0.f : 0.4f});
  }
  const int best = info.modeInfo ? info.modeInfo->stars() : 0;
  // With a best result of 2, i = 0 and i = 1 pass (2 >= 1, 2 >= 2) and i = 2 fails, giving two
  // coloured stars and one plain.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i])
      ImageExtensions::LoadSprite(stars[i],
                                  best >= static_cast<int>(i) + 1 ? "Settlement/星星_有色" : "Settlement/星星_无色");
}

void MusicItem::UpdatePlayStatus(ArgPtr) {
  engine::AudioSource* music = AudioManager::inst ? AudioManager::inst->backMusic.Get() : nullptr;
  // The clip's name alone is not enough, since one song can belong to several levels; nowPlayingId
  // picks the right row.
  const bool playing = music && music->clip() && music->clip()->name() == _info.musicId && View() &&
                       View()->nowPlayingId == _info.levelId;
  if (playingObj) playingObj->SetActive(playing);
  if (btnplay) btnplay->SetActive(!playing);
  if (audioVisualization2D) {
    audioVisualization2D->isPlay = playing;
    if (!playing) audioVisualization2D->Mute();
  }
  if (BotBg) BotBg->set_color(playing ? bgColors[1] : engine::Color::white());
  for (LightFlow* light : lightFlows) light->gameObject()->SetActive(playing);
}

// Fades the rows in one after another, starting from the first one in sight.
void MusicItem::EnterAnim(ArgPtr) {
  if (!cg || !gameObject()->activeInHierarchy()) return;
  int first = 0;
  if (auto* list = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<UIList>() : nullptr) {
    const float step = list->CellSize.y + list->Spacing.y;
    // Works out how many rows have scrolled past. With cells of 200, spacing 20, top padding 30
    // and a list position of 470, (470 - 30) / 220 = 2. A step of 0 would divide by zero, so first
    // stays 0 then.
    if (step > 0)
      first = std::max(0, static_cast<int>((list->RectTransform()->anchoredPosition().y - list->Padding.Top) / step));
  }
  cg->alpha = 0;
  // Each row waits 0.1 s longer than the one before: with first = 2, row 4 starts after 0.2 s.
  // Rows above the first get no delay.
  engine::TweenFade(cg, 1.f, 0.5f).SetDelay(std::max(0, index - first) * 0.1f);
}

// Starts the preview of this row's song, loading the clip first when it is not in memory. Tapping
// the row that is already chosen does nothing.
void MusicItem::ClickPlay() {
  MusicListView* view = View();
  if (!view || view->nowPlayingId == _info.levelId) return;
  if (MusicNeighbours::DiscPreviewPlaying()) MusicNeighbours::StopDiscPreview();
  // Copied because the row may show another song by the time the clip has loaded.
  const int level = _info.levelId;
  const std::string id = _info.musicId;
  // Set before loading, so the latest tap wins: when an earlier clip arrives, its level no longer
  // matches and it is not played.
  view->nowPlayingId = level;
  engine::Ref<MusicItem> self(this);
  auto then = [self, level, id] {
    MusicManager& catalogue = MusicManager::Instance();
    engine::AudioClipPtr clip = catalogue.ClipLoader.GetClip(id);
    engine::AudioSource* music = AudioManager::inst ? AudioManager::inst->backMusic.Get() : nullptr;
    // A clip that is already on the source is left running instead of being started again.
    if (clip && music && music->clip() != clip && View() && View()->nowPlayingId == level) {
      if (MusicItem* item = self.Get()) {
        if (item->playingObj) item->playingObj->SetActive(true);
        if (item->audioVisualization2D) item->audioVisualization2D->isPlay = true;
        if (item->btnplay) item->btnplay->SetActive(false);
      }
      AudioManager::inst->PlayBackMusic(clip, true, 1);
    }
    // Sent even when nothing was started, so that the rows drop or take the playing look according
    // to the real state.
    EventManager::Dispatch("UpdatePlayStatus");
  };
  MusicManager& catalogue = MusicManager::Instance();
  // A clip in memory plays at once, without the loading label.
  if (catalogue.ClipLoader.HasClip(id)) {
    then();
    return;
  }
  if (playingText) playingText->SetActive(true);
  catalogue.ClipLoader
      .LoadClipAsync(catalogue.GetClipInfo(id),
                     [self](engine::AudioClipPtr clip) {
                       if (self) self->SetClip(clip);
                     })
      .ContinueWith([then](const bool&) { then(); });
}

// Only hides the loading label; the continuation in ClickPlay fetches the clip from the loader and
// plays it.
void MusicItem::SetClip(engine::AudioClipPtr) {
  if (playingText) playingText->SetActive(false);
}

// Unlocks the level by video or by coins and then starts it. For coins the balance is checked
// before the flight and again on landing, and nothing is charged until then.
void MusicItem::UnlockMusic(bool unlockByAd, engine::Transform* btn) {
  if (unlocking_) return;  // coins of an earlier tap are still flying
  if (!_info.modeInfo || _info.modeInfo->unlock()) return;
  const int level = _info.levelId;
  // Captures only the level id and looks the record up again when it runs, so it needs neither
  // this row nor the record it was showing. If the level has left the catalogue by then, nothing
  // is unlocked or started.
  auto unlockAndStart = [level] {
    MusicManager& catalogue = MusicManager::Instance();
    auto it = catalogue.MusicList.find(level);
    if (it == catalogue.MusicList.end()) return;
    it->second.Unlock(false);
    StartLevel(level);
  };
  if (unlockByAd) {
    SdkHelper::ShowVideo("musicList", unlockAndStart);
    return;
  }
  const int price = ConstConfig::GetInt("114");
  if (Currency::GetAmount(1002) < price) {
    ShowAlert("浮窗_音乐币不足");
    return;
  }
  // Blocks further taps on this row until the coins land, so one unlock cannot start two flights.
  unlocking_ = true;
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::绿钞移动对换版, 1);
  engine::Ref<MusicItem> self(this);
  MusicNeighbours::FlyCash(btn, [self, price, unlockAndStart] {
    // Cleared before the payment is tried, so the player can tap again after a shortage.
    if (MusicItem* item = self.Get()) item->unlocking_ = false;
    // The balance may have changed during the flight: the price is taken only when it is still there.
    if (price > 0 && !Currency::SubAmount(1002, price)) {
      ShowAlert("浮窗_音乐币不足");
      return;
    }
    unlockAndStart();
  });
}

void MusicItem::MusicPlayClick() { StartLevel(_info.levelId); }

// Needs no row, which lets the unlock callback use it after the row is gone. The level is handed
// to the game manager before the game and prepare views open, and the list and main views are
// hidden last.
void MusicItem::StartLevel(int levelId) {
  SdkHelper::Track("UE",
                   {std::string("view_show"), std::string("专辑"), std::string("button"), std::string("进入关卡")});
  if (PianoGameManager* play = PianoGameManager::Instance) {
    play->clickByMusicList = true;
    play->SetNowSongLevelId(levelId);
  }
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
  GuideManager* guide = GuideManager::inst;
  if (guide && guide->Guiding && guide->currentID == 10301 && AppManager::inst) {
    if (auto* button = Part<UIButton>(AppManager::inst->mainCanvas.Get(), "MainView/play/play_background")) {
      ButtonMsgPtr msg = button->GetGuideMsg();
      // The message is taken off the button before it is invoked, so one that the call itself
      // attaches would not be removed by mistake.
      button->RemoveGuideMsg();
      if (msg) msg->Invoke();
    }
  }
  ViewManager::HideView(ViewType::MainView);
  ViewManager::HideView(ViewType::NavigationView);
  ViewManager::HideView(MusicListView::kPath);
}

// Here the only thing that follows the language is the size of the ad button's text; the song
// texts are set in OnRefresh.
void MusicItem::ChangeLanguage(ArgPtr) {
  if (adText) adText->set_fontSize(MusicListView::AdTextSize());
}
