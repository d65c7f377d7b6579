/*
 * Runs the screen shown after a song, won or lost. OnInit finds the parts by name and wires
 * buttons; OnShow takes over level and outcome, fills the texts and, for a win, grants and saves
 * before the interstitial. The reward coroutine then lights the stars, counts the numbers up and
 * at last opens the buttons through canclick. The figures come from the play's score bar, which is
 * looked up anew at each stage. shownSerial_ changes on every valid show and every hide, so a
 * callback carrying an older value does nothing.
 */
#include "View/PianoGame/SettlementView.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/ObjectPool.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Effect/ZoomEffect.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/DropDownManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KVItems.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Guide/GuideManager.h"
#include "View/Main/HomeScreen.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/OverlayNeighbours.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SettlementMassage.h"
#include "View/PianoGame/SongAwardPanel.h"
#include "View/PianoGame/StarLinePanel.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/SongNameFit.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using Kovrin::SdkValue;

SettlementView* SettlementView::Instance = nullptr;

namespace {

constexpr engine::Color kWinCaption{0.494f, 0.318f, 0.114f, 1};
constexpr engine::Color kLossCaption{0.275f, 0.31f, 0.612f, 1};
constexpr float kNameWidth = 500.f;
constexpr float kNextNameWidth = 295.f;

engine::Transform* Child(engine::Transform* root, const char* path) { return root ? root->Find(path) : nullptr; }

// A missing node or component gives null, and the fields filled from it are tested before use, so
// a prefab without some part still works.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = Child(root, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Modes outside 0 to 2 are not rejected: a negative one takes the easy colour, one above 2 the
// hard colour.
engine::Color DifficultyColor(int mode) {
  if (mode < 1) return PianoGameManager::easyColor;
  return mode == 1 ? PianoGameManager::normalColor : PianoGameManager::hardColor;
}

void SetHeight(engine::GameObject* go, float h) {
  if (!go) return;
  engine::RectTransform* rt = go->rectTransform();
  rt->set_sizeDelta({rt->sizeDelta().x, h});
}

void SetWidth(engine::GameObject* go, float w) {
  if (!go) return;
  engine::RectTransform* rt = go->rectTransform();
  rt->set_sizeDelta({w, rt->sizeDelta().y});
}

bool ViewOpen(const char* path) { return ViewManager::IsOpenView(path); }

void HideIfOpen(const char* path) {
  if (ViewOpen(path)) ViewManager::HideView(path);
}

}  // namespace

// Whatever differs from the won word, an empty status included, counts as a loss.
bool SettlementView::Won() const { return _nowStatus == SettlementMassage::kWon; }

int SettlementView::CurrentComboStatus() {
  StarLinePanel* bar = StarLinePanel::Instance;
  // 0 is the lowest mark, so a missing bar can never raise a record.
  if (!bar) return 0;
  return SettlementManager::ComboStatus(bar->missCount, bar->perfectCount, bar->perfectcombo);
}

void SettlementView::OnInit() {
  UIView::OnInit();
  Instance = this;
  engine::Transform* root = transform();
  engine::Transform* infos = Child(root, "GameInfos");
  // The block may stand outside this view's tree; then it is searched for by its bare name.
  if (!infos)
    if (engine::GameObject* found = engine::GameObject::Find("GameInfos")) infos = found->transform();
  if (infos) {
    gameInfos = infos->gameObject();
    detailsLine = Part<engine::Image>(infos, "GameDetails/line");
    if (engine::Transform* a = Child(infos, "awards")) awards = a->gameObject()->rectTransform();
    AllCombo = Part<engine::Image>(infos, "AllCombo");
  }
  if (engine::Transform* stars = Child(root, "Star")) {
    for (engine::Image* img : stars->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
      // Only direct children are stars; images nested inside them are skipped. Both lists grow
      // together, so index i means the same star in each, and a star without particles leaves an
      // empty entry.
      if (img->transform()->parent() != stars) continue;
      Star.emplace_back(img);
      starParticles.emplace_back(img->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true));
    }
  }
  // The object names are the contract with the prefab: a renamed button is simply not found and
  // stays unwired. Inactive objects are searched too.
  for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) {
    const std::string& n = b->gameObject()->name();
    if (n == "retry")
      retry = b;
    else if (n == "nextlevel")
      nextlevel = b;
    else if (n == "NextSongImg")
      nextSongBtn = b;
  }
  for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    const std::string& n = t->gameObject()->name();
    engine::Ref<engine::Text>* slot = nullptr;
    if (n == "MusicName")
      slot = &MusicName;
    else if (n == "SingerName")
      slot = &SingerName;
    else if (n == "Difficulty")
      slot = &Difficulty;
    else if (n == "Score")
      slot = &Score;
    else if (n == "PerfectCount")
      slot = &PerfectCount;
    else if (n == "GreatCount")
      slot = &GreatCount;
    else if (n == "GoodCount")
      slot = &GoodCount;
    else if (n == "MissCount")
      slot = &MissCount;
    else if (n == "Levelnum")
      slot = &Levelnum;
    else if (n == "NextMusic")
      slot = &NextMusic;
    else if (n == "NextSinger")
      slot = &NextSinger;
    else if (n == "NextDifficulty")
      slot = &NextDifficulty;
    // If two texts share a name, the later one in the search keeps the slot.
    if (slot) *slot = t;
    if (n.find("countTitle") != std::string::npos) countTitles.emplace_back(t);
  }
  // Booster icons are picked by a '1' in their name, and the name is later read as the booster's
  // id, so it has to begin with that number.
  if (engine::Transform* group = Child(root, "GameInfos/Itemgroup")) {
    itemgroup = group->gameObject();
    for (engine::Image* img : group->gameObject()->GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject()->name().find('1') != std::string::npos) boosterImages.emplace_back(img);
  }
  if (engine::Transform* next = Child(root, "NextSongImg")) {
    NextSongImg = next->gameObject();
    nextCover = Part<engine::RawImage>(next, "Cover");
    nextLilCover = Part<engine::RawImage>(next, "lilCover");
  }
  if (SongAwardPanel* panel = gameObject()->GetComponentInChildren<SongAwardPanel>(true)) {
    songAwardPanel = panel;
    panel->Init();
  }
  if (engine::Transform* home = Child(root, "return")) returnBtn = home->gameObject();
  NewBest = Part<engine::Image>(root, "NewBest");
  if (engine::Transform* fx = Child(root, "winEffect")) winEffect = fx->gameObject();
  if (engine::Transform* row = Child(root, "BottomBtn")) bottomBtn = row->gameObject();

  // The handlers below hold a Ref instead of a bare pointer and test it, because they can fire
  // after the view is gone.
  engine::Ref<SettlementView> self(this);
  if (nextlevel)
    nextlevel->AddClick([self] {
      if (self) self->PlayNextLevel();
    });
  if (nextSongBtn)
    nextSongBtn->AddClick([self] {
      if (self) self->PlayNextLevel();
    });
  if (returnBtn) {
    if (auto* button = returnBtn->GetComponent<UIButton>())
      button->AddClick([self] {
        // Tested here so that a locked button gives no feedback; ReturnToHall tests again, since
        // it may run only when the feedback has finished.
        if (!self || !self->canclick) return;
        UIScale* feedback = self->returnBtn ? self->returnBtn->GetComponent<UIScale>() : nullptr;
        if (feedback)
          feedback->PointerUp([self] {
            if (self) self->ReturnToHall();
          });
        else
          self->ReturnToHall();
      });
  }
  // The count can change while the view exists, so the event re-evaluates the button; the direct
  // call after it sets the first state.
  EventManager::AddListener(
      "save_win_cloth_countChange",
      [self](ArgPtr) {
        if (self) self->RefreshHomeButton();
      },
      gameObject());
  RefreshHomeButton();
}

void SettlementView::RefreshHomeButton() {
  // Visible from a stored count of 3; at 2 it is still hidden.
  if (returnBtn) returnBtn->SetActive(engine::SecurePrefs::GetInt("save_win_cloth_count") > 2);
}

void SettlementView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  awardObjs.clear();
  couldPlay = true;
  auto* message = ArgAs<SettlementMassage>(arg);
  // Without a SettlementMassage the show stops here, and level, status and serial keep their
  // previous values.
  if (!message) return;
  ++shownSerial_;
  rewardsStarted_ = false;
  _nowMode = message->PianoGameMode;
  _nowStatus = message->status;
  PianoGameManager* manager = PianoGameManager::Instance;
  levelInfo = manager ? manager->NowMusicInfo() : MusicInfo{};
  if (manager) manager->NightEffectSwitch(false);
  // Locks the exits until the reward sequence has ended; the handlers for next, retry, list and
  // hall return early while this is false.
  canclick = false;
  // Must come before GrantAndSave: the new-best badge compares this play's points with the stored
  // score, and after the save that score would no longer be lower.
  OnRefresh();
  // The result is granted and saved before the interstitial, so that an advert that never closes or
  // a quit during it loses nothing.
  if (Won()) GrantAndSave();
  engine::Ref<SettlementView> self(this);
  int serial = shownSerial_;
  auto proceed = [self, serial] {
    if (self && self->shownSerial_ == serial) self->StartRewards();
  };
  if (adWait_.IsActive()) adWait_.Kill(false);
  // Two routes lead to the rewards, the interstitial's callback and this timer, which covers a
  // callback that does not come. The timer is set first so that a callback arriving at once finds
  // it and can cancel it.
  adWait_ = engine::DelayedCall(kInterstitialWait, proceed).SetUpdate(true).SetTarget(this);
  SdkHelper::ShowInters("settlement", proceed);
}

void SettlementView::StartRewards() {
  // The first route to arrive wins. An inactive view returns without setting the flag, so the
  // other route can still start the rewards.
  if (rewardsStarted_ || !gameObject()->activeInHierarchy()) return;
  rewardsStarted_ = true;
  if (adWait_.IsActive()) adWait_.Kill(false);
  StartCoroutine(SettlementRewards());
}

void SettlementView::OnRefresh() { SetSettlementInfos(); }

// Fills everything that does not wait for the reward sequence. It also has lasting effects on a
// win: it raises the week's combo mark and unlocks the next song.
void SettlementView::SetSettlementInfos() {
  StarLinePanel* bar = StarLinePanel::Instance;
  PianoGameView* play = PianoGameView::Instance;
  int point = bar ? bar->point : 0;
  int maxPoint = bar ? bar->max_total_point : 0;
  int levelId = levelInfo.levelId;
  bool won = Won();

  SdkHelper::Track("UE", "view_show", _nowStatus);
  SdkHelper::Track(
      "level", {SdkValue(std::string("level_name")), SdkValue(levelInfo.musicName), SdkValue(std::string("level_id")),
                SdkValue(levelId), SdkValue(std::string("level_time")), SdkValue(play ? play->level_time : 0.f),
                SdkValue(std::string("level_score")), SdkValue(SettlementManager::ScorePercent(point, maxPoint)),
                SdkValue(std::string("level_status")), SdkValue(_nowStatus)});

  // Level 205 reads "2-5": the hundreds are the album, the rest the song, without a leading zero.
  if (Levelnum) Levelnum->set_text(std::to_string(levelId / 100) + "-" + std::to_string(levelId % 100));
  // Points into levelInfo, so it holds only while levelInfo is not reassigned. Null when the level
  // has no normal record.
  const MusicModeInfo* normal = levelInfo.modeInfo ? &*levelInfo.modeInfo : nullptr;
  if (Difficulty) {
    Difficulty->set_text(normal && !normal->difficulty.empty() ? WordConfig::GetValue(normal->difficulty) : "");
    Difficulty->set_color(DifficultyColor(normal ? normal->mode : 0));
  }
  // The view is reused, so the last result's numbers are wiped here; ShowPoints counts the new
  // ones up later. The stars are reset to the colourless picture for the same reason.
  for (engine::Ref<engine::Text>* t : {&Score, &PerfectCount, &GreatCount, &GoodCount, &MissCount})
    if (*t) (*t)->set_text("0");
  if (MusicName) SongNameFit::Fit(MusicName.Get(), levelInfo.musicName, kNameWidth);
  if (SingerName) SongNameFit::Fit(SingerName.Get(), levelInfo.singerName, kNameWidth);

  for (auto& star : Star)
    if (star) ImageExtensions::LoadSprite(star.Get(), "Settlement/星星_无色");
  bool hard = _nowMode == PianoGameMode::Hard;
  if (itemgroup) itemgroup->SetActive(hard);
  if (hard) {
    PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
    for (auto& img : boosterImages) {
      if (!img) continue;
      // A name that does not start with digits gives id 0.
      int id = std::atoi(img->gameObject()->name().c_str());
      bool used = boosters.CheckWhetherUsedInGame(id);
      // Disables only the image and not its object; the frame is the parent's image and shows by
      // its colour whether the booster was used.
      img->set_enabled(used);
      if (engine::Transform* parent = img->transform()->parent())
        if (auto* frame = parent->gameObject()->GetComponent<engine::Image>())
          ImageExtensions::LoadSprite(frame, used ? "GamePrepare/道具底_蓝" : "GamePrepare/道具底");
    }
  }

  if (detailsLine) detailsLine->gameObject()->SetActive(won);
  for (auto& caption : countTitles)
    if (caption) caption->set_color(won ? kWinCaption : kLossCaption);

  if (won) {
    if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::打开页面音效, 1);
    if (AllCombo) {
      bool noMiss = bar && bar->missCount < 1;
      AllCombo->gameObject()->SetActive(noMiss);
      // noMiss is true only when there is a bar, so bar can be read without another test. The
      // all-perfect condition is the one that gives a combo mark of 2.
      if (noMiss)
        ImageExtensions::LoadSprite(
            AllCombo.Get(), bar->perfectCount == bar->perfectcombo ? "Settlement/AllPerfect" : "Settlement/AllCombo");
    }
    if (NewBest) {
      // An equal score is not a new best. The normal record is the measure even when the song was
      // played in hard mode.
      bool best = normal && normal->score() < point;
      NewBest->gameObject()->SetActive(best);
      if (best) {
        ImageExtensions::LoadSprite(NewBest.Get(), "Settlement/NewBest");
        NewBest->SetNativeSize();
      }
    }
    if (retry) retry->gameObject()->SetActive(false);
    if (nextlevel) nextlevel->gameObject()->SetActive(true);
    if (normal) {
      // The pointer is to a const record, so the setter needs a copy to work on.
      MusicModeInfo record = *normal;
      int combo = CurrentComboStatus();
      if (record.weekFullperfect() < combo) record.SetWeekFullperfect(combo);
    }
    int next = PianoGameManager::Instance ? PianoGameManager::Instance->FindNextSong() : -1;
    // Unlocked as soon as the win is shown, whichever button the player presses afterwards.
    // Without a manager or a next song the number is not positive and the preview stays hidden.
    if (next > 0) MusicManager::Instance().LevelIdToMusicInfo(next).Unlock(false);
    if (NextSongImg) NextSongImg->SetActive(next > 0);
    if (next > 0) SetNextSongInfos();
    if (winEffect) winEffect->SetActive(true);
    SetHeight(gameInfos.Get(), 520);
  } else {
    // A loss reuses the two win badges: NewBest carries the fail picture, AllCombo the cause,
    // which is energy in hard mode and HP otherwise.
    if (NewBest) {
      NewBest->gameObject()->SetActive(true);
      ImageExtensions::LoadSprite(NewBest.Get(), "Settlement/Fail");
      NewBest->SetNativeSize();
    }
    if (AllCombo) {
      AllCombo->gameObject()->SetActive(true);
      ImageExtensions::LoadSprite(AllCombo.Get(), hard ? "Settlement/EnergyExhausted" : "Settlement/HpExhausted");
    }
    if (nextlevel) nextlevel->gameObject()->SetActive(false);
    if (NextSongImg) NextSongImg->SetActive(false);
    if (retry) {
      engine::Ref<SettlementView> self(this);
      retry->gameObject()->SetActive(true);
      retry->AddClick([self] {
        if (self) self->PlayAgain();
      });
      // Brings back the wide form that SetCompactRetry took away when the view was last hidden:
      // width 300, caption instead of icon, zoom effect on.
      SetWidth(retry->gameObject(), 300);
      if (engine::Transform* icon = Child(retry->transform(), "Image")) icon->gameObject()->SetActive(false);
      if (engine::Transform* caption = Child(retry->transform(), "Text")) caption->gameObject()->SetActive(true);
      if (auto* zoom = retry->gameObject()->GetComponent<ZoomEffect>()) zoom->set_enabled(true);
    }
    SetHeight(gameInfos.Get(), 410);
  }
}

// Called once per winning show, before any advert. A level without a normal record is logged and
// gets no awards, no "finish_level" event and no save.
void SettlementView::GrantAndSave() {
  StarLinePanel* bar = StarLinePanel::Instance;
  int levelId = levelInfo.levelId;
  if (!levelInfo.modeInfo) {
    engine::Log::Error("SettlementView: level " + std::to_string(levelId) + " is not in the catalogue");
    return;
  }
  MusicModeInfo normal = *levelInfo.modeInfo;
  // Asked before the record is saved, because the flag for a stored score below 1 would change
  // once this play's points are in.
  std::vector<Award> list = DropDownManager::LevelAwards(levelId, normal.mode, normal.score() < 1, levelInfo.clear());
  if (!list.empty()) {
    // A copy, since the manager's list is emptied further down.
    std::vector<CoinFlyEffectInfo> infos = PianoGameManager::infos;
    ViewCoinFlyEffect* fly = PianoGameView::Instance ? PianoGameView::Instance->coinFlyEffect.Get() : nullptr;
    if (!infos.empty() && fly) {
      fly->SetParents(infos, transform());
      if (engine::RectTransform* counter = PianoGameManager::parent.Get())
        engine::TweenAnchorPosX(counter, 0.f, 0.1f).SetTarget(counter);
    }
    for (const Award& award : list) {
      // Coins get no item in the award row.
      if (award.id == CurrencyID::MusicCoin) continue;
      engine::GameObject* go = ObjectPool::GetObject(kAwardItemPath, false);
      AwardItem* item = go ? go->GetComponent<AwardItem>() : nullptr;
      if (!item) continue;
      if (awards) go->transform()->SetParent(awards.Get(), false);
      go->transform()->SetAsLastSibling();
      // The object comes from a pool and may still carry the position and scale of its last use.
      go->rectTransform()->set_anchoredPosition({0, 0});
      go->transform()->set_localScale({1, 1, 1});
      // Remembered so that OnHide can return the item to the pool.
      awardObjs.emplace_back(item);
      item->SetItem(award, "关卡", fly, infos.empty() ? nullptr : &infos, true);
    }
    PianoGameManager::infos.clear();
  }
  // Sent before the save, so a listener that reads the record during the event still sees the old
  // best.
  EventManager::Dispatch("finish_level", std::make_shared<StringArg>(std::to_string(levelId)));
  if (bar) SettlementManager::SaveUserPoints(normal, CurrentComboStatus());
  // With the hard mode switched on, its record keeps its best values too.
  if (_nowMode == PianoGameMode::Hard && levelInfo.hardMode) SettlementManager::HardModeCheckPoint();
}

engine::Coroutine SettlementView::SettlementRewards() {
  co_await engine::NextFrame{};
  SdkHelper::ShowBanner();
  bool won = Won();
  if (AudioManager::inst)
    AudioManager::inst->PlayOneShot(won ? SoundEffectName::胜利音效 : SoundEffectName::失败音效, 1);
  if (songAwardPanel) songAwardPanel->SetAward();

  StarLinePanel* bar = StarLinePanel::Instance;
  // Limited to the star images found, because the callbacks index Star without a further check.
  int stars = bar ? std::min<int>(bar->starCount, int(Star.size())) : 0;
  engine::Ref<SettlementView> self(this);
  if (sq.IsActive()) sq.Kill(false);
  // For three stars the timeline is: stars lit at 0.3, 0.5 and 0.7 s, numbers started at 0.9 s,
  // end of the sequence at 1.1 s.
  sq = engine::NewSequence();
  sq.AppendInterval(0.3f);
  for (int i = 0; i < stars; ++i) {
    sq.AppendCallback([self, i] {
      if (!self) return;
      if (self->Star[size_t(i)]) ImageExtensions::LoadSprite(self->Star[size_t(i)].Get(), "Settlement/星星_有色");
      if (size_t(i) < self->starParticles.size() && self->starParticles[size_t(i)])
        self->starParticles[size_t(i)]->Play();
    });
    sq.AppendInterval(0.2f);
  }
  sq.AppendCallback([self] {
    // Looked up again instead of captured, because the bar seen when the sequence was built may be
    // gone by now.
    StarLinePanel* b = StarLinePanel::Instance;
    if (!self || !b) return;
    self->ShowPoints(self->Score.Get(), b->point);
    self->ShowPoints(self->PerfectCount.Get(), b->perfectCount);
    self->ShowPoints(self->GreatCount.Get(), b->greatCount);
    self->ShowPoints(self->GoodCount.Get(), b->goodCount);
    self->ShowPoints(self->MissCount.Get(), b->missCount);
  });
  sq.AppendInterval(0.2f);
  sq.SetTarget(this).OnComplete([self] {
    if (!self) return;
    // The last step of a show: it opens the buttons. With an award panel, the panel's coroutine
    // receives it and decides when to call it; otherwise it runs at once.
    auto usable = [self] {
      if (self) self->canclick = true;
    };
    if (self->songAwardPanel)
      self->songAwardPanel->StartCoroutine(self->songAwardPanel->Awarding(usable));
    else
      usable();
  });
}

// Shows one value of CountUpValues per millisecond, so the time depends on the number of steps and
// not on the size of the number: 650 takes 137 steps, or 0.137 s.
void SettlementView::ShowPoints(engine::Text* text, int target) {
  if (!text) return;
  auto values = std::make_shared<std::vector<int>>(SettlementManager::CountUpValues(target));
  engine::Ref<engine::Text> ref(text);
  text->set_text("0");
  engine::Color c = text->color();
  if (c.a < 1) engine::TweenFade(text, 1.f, 0.3f).SetTarget(text);
  // A target of 0 or less yields the single value 0, which is already on screen.
  if (values->size() < 2) return;
  float duration = float(values->size() - 1) / 1000.f;
  auto clock = std::make_shared<float>(0.f);
  // End value and length are the same number, so with linear easing the tweened value is the
  // elapsed time in seconds. The values and the clock are shared pointers because the callbacks
  // outlive this call.
  auto tw = engine::TweenTo<float>([clock] { return *clock; },
                                   [clock, values, ref](float t) {
                                     *clock = t;
                                     if (!ref) return;
                                     // The small addition keeps a product such as 2.99999 from
                                     // being cut to 2; the limit holds the index on the last
                                     // value.
                                     size_t k = std::min(values->size() - 1, size_t(t * 1000.f + 0.0001f));
                                     ref->set_text(std::to_string((*values)[k]));
                                   },
                                   duration, duration)
                .SetEase(engine::Ease::Linear)
                .SetTarget(text)
                .OnComplete([values, ref] {
                  // Sets the exact target whatever index the last update reached.
                  if (ref) ref->set_text(std::to_string(values->back()));
                });
  // Kept so that OnHide can stop a count still running.
  countUps_.push_back(tw);
}

// Starts loading the next song's cover and clip side by side. The texts are filled when the clip's
// load has ended, or at once when the song has no clip.
void SettlementView::SetNextSongInfos() {
  PianoGameManager* manager = PianoGameManager::Instance;
  if (!manager) return;
  int next = manager->FindNextSong();
  if (next <= 0) return;
  MusicManager& catalogue = MusicManager::Instance();
  MusicInfo song = catalogue.LevelIdToMusicInfo(next);
  engine::Ref<SettlementView> self(this);
  int serial = shownSerial_;
  if (std::shared_ptr<CoverInfo> cover = catalogue.GetCoverInfo(song.musicId))
    catalogue.CoverLoader.LoadTextureAsync(cover, [self, serial](std::shared_ptr<engine::Texture> texture) {
      if (self && self->shownSerial_ == serial) self->SetCover(std::move(texture));
    });
  // Holds its own copy of the song, as it may run long after this function has returned.
  auto fillTexts = [self, song] {
    if (!self) return;
    const MusicModeInfo* normal = song.modeInfo ? &*song.modeInfo : nullptr;
    if (self->NextDifficulty) {
      std::string word = normal && !normal->difficulty.empty() ? WordConfig::GetValue(normal->difficulty) : "";
      self->NextDifficulty->set_text(word + " " + std::to_string(normal ? normal->difficultyNum : 0));
    }
    if (self->NextMusic) SongNameFit::Fit(self->NextMusic.Get(), song.musicName, kNextNameWidth);
    if (self->NextSinger) SongNameFit::Fit(self->NextSinger.Get(), song.singerName, kNextNameWidth);
  };
  std::shared_ptr<MusicClipInfo> clip = catalogue.GetClipInfo(song.musicId);
  if (!clip) {
    fillTexts();
    return;
  }
  catalogue.ClipLoader
      .LoadClipAsync(
          clip,
          [self, serial](engine::AudioClipPtr c) {
            if (self && self->shownSerial_ == serial) self->SetClip(std::move(c));
          },
          {}, 0, [] {})
      .ContinueWith([fillTexts](const bool&) { fillTexts(); });
}

void SettlementView::SetCover(std::shared_ptr<engine::Texture> texture) {
  // A load without a texture leaves the covers as they are.
  if (!texture) return;
  if (nextCover) nextCover->set_texture(texture);
  if (nextLilCover) nextLilCover->set_texture(texture);
}

void SettlementView::SetClip(engine::AudioClipPtr clip) {
  // couldPlay goes false in OnHide, so a clip that arrives after the hide cannot replace the music
  // of the next screen.
  if (!clip || !couldPlay || !AudioManager::inst) return;
  AudioManager::inst->PlayBackMusic(std::move(clip), true, 1);
}

// During guide step 10401 the next button carries a message for the guide. The exits for next,
// list and hall call this, so the step goes on even when the player leaves by another button than
// the guided one.
void SettlementView::GuideHook() {
  GuideManager* guide = GuideManager::inst;
  if (!guide || !guide->Guiding || guide->currentID != 10401) return;
  engine::Transform* canvas = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
  UIButton* button = canvas ? Part<UIButton>(canvas, "SettlementView/BottomBtn/nextlevel") : nullptr;
  if (!button) return;
  // Taken off the button before it is invoked, so it cannot run twice and a message set during the
  // call is not removed.
  ButtonMsgPtr msg = button->GetGuideMsg();
  button->RemoveGuideMsg();
  if (msg) msg->Invoke();
}

void SettlementView::HideLeftovers() {
  HideIfOpen(ViewType::PianoGameView);
  HideIfOpen(ViewType::PianoPrepareView);
}

void SettlementView::PlayNextLevel() {
  if (!canclick) return;
  SdkHelper::Track("UE", {SdkValue(std::string("button")), SdkValue(std::string("结算界面下一关")),
                          SdkValue(std::string("view_show")), SdkValue(std::string("关卡"))});
  GuideHook();
  // Booster choices belong to one play and must not carry over to the next song.
  PianoGameBoosterManager::Instance().SelectInGame.clear();
  // The next song is found relative to the current one, so it is resolved and set before the play
  // and prepare views open.
  if (PianoGameManager* manager = PianoGameManager::Instance) manager->SetNowSongLevelId(manager->FindNextSong());
  HideIfOpen(kPath);
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
}

// Level and booster selection stay as they were, so the same song is prepared again. The
// settlement is hidden only after the two views have been opened.
void SettlementView::PlayAgain() {
  if (!canclick) return;
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("失败")),
                          SdkValue(std::string("button")), SdkValue(std::string("重新挑战"))});
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
  HideIfOpen(kPath);
}

void SettlementView::ReturnToList() {
  if (!canclick) return;
  GuideHook();
  HideIfOpen(kPath);
  // Either view may still be open beneath the settlement and would otherwise remain under the
  // list.
  HideLeftovers();
  ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Album"));
}

void SettlementView::ReturnToHall() {
  if (!canclick) return;
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(_nowStatus), SdkValue(std::string("button")),
                          SdkValue(std::string("返回"))});
  GuideHook();
  HideIfOpen(kPath);
  HideLeftovers();
  HomeScreen::Open();
  PianoGameBoosterManager::Instance().SelectInGame.clear();
}

// Not tied to canclick, so the ranking can be opened while the rewards still run.
void SettlementView::OpenRankingPage() {
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(levelInfo.levelId));
}

void SettlementView::SetCompactRetry() {
  if (!retry) return;
  engine::RectTransform* rt = retry->gameObject()->rectTransform();
  // The width serves as the state: 135 or less means the button is already compact, and there is
  // nothing to do.
  if (rt->sizeDelta().x <= 135) return;
  if (auto* zoom = retry->gameObject()->GetComponent<ZoomEffect>()) zoom->set_enabled(false);
  SetWidth(retry->gameObject(), 135);
  if (engine::Transform* icon = Child(retry->transform(), "Image")) icon->gameObject()->SetActive(true);
  if (engine::Transform* caption = Child(retry->transform(), "Text")) caption->gameObject()->SetActive(false);
}

// Undoes what a show leaves behind: pooled awards go back, tweens and the advert timer stop, and
// the retry button returns to its compact form.
void SettlementView::OnHide() {
  UIView::OnHide();
  for (auto& item : awardObjs)
    if (item) ObjectPool::Recycle(item->gameObject());
  awardObjs.clear();
  if (bottomBtn) bottomBtn->SetActive(true);
  SetCompactRetry();
  if (winEffect) winEffect->SetActive(false);
  couldPlay = false;
  if (sq.IsActive()) sq.Kill(false);
  // A count left running would go on writing into texts that the next show has reset.
  for (auto& tw : countUps_)
    if (tw.IsActive()) tw.Kill(false);
  countUps_.clear();
  if (adWait_.IsActive()) adWait_.Kill(false);
  ++shownSerial_;  // an interstitial closing after the hide starts nothing
  SdkHelper::HideBanner();
}

// Places the home button once, in the first frame in which the info panel has a negative y. With
// the panel at -400 the button goes to 230.
void SettlementView::LateUpdate() {
  if (init || !gameInfos || !returnBtn) return;
  engine::RectTransform* panel = gameInfos->rectTransform();
  if (panel->anchoredPosition().y >= 0) return;
  engine::RectTransform* home = returnBtn->rectTransform();
  home->set_anchoredPosition({home->anchoredPosition().x, panel->anchoredPosition().y + 630});
  // Called after the move so that the press feedback takes the new position as its resting place.
  if (auto* feedback = returnBtn->GetComponent<UIScale>()) feedback->SetNativePos();
  init = true;
}

void SettlementView::OnDestroy() {
  // A newer view may already have taken the pointer, so only its current owner clears it.
  if (Instance == this) Instance = nullptr;
  if (adWait_.IsActive()) adWait_.Kill(false);
}
