/*
 * Runs the screen shown before a song: it presents the current song's record, lets the player
 * choose the normal or hard mode, and starts the song or leaves. OnInit looks up the widgets by
 * path and wires the buttons; OnShow first settles which mode is possible and then fills the texts
 * through OnRefresh and SetLevelInfo. Song and mode are kept in PianoGameManager, so a change of
 * mode is written there and both this screen and the play view are reopened to read it. Starting
 * runs the sequence sq, which fades this screen out, hides it, fades in the play interface and
 * then hands over to PianoGameView::OnPlaying.
 */
#include "View/PianoGame/PianoPrepareView.h"

#include <memory>
#include <string>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KVItems.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Feature/FeatureManager.h"
#include "View/Mail/MailManager.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/OverlayNeighbours.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/Ranking/RankingManager.h"
#include "View/Reward/SongNameFit.h"
#include "engine/core/game_object.h"
#include "engine/device/haptics.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using Kovrin::SdkValue;

PianoPrepareView* PianoPrepareView::Instance = nullptr;

namespace {

// Gives null both for a missing path and for a node without the component, so the fields filled
// from it are tested before use.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

PianoGameMode CurrentMode() {
  return PianoGameManager::Instance ? PianoGameManager::Instance->PianoGameMode : PianoGameMode::Main;
}

void SetAnchoredY(engine::RectTransform* rt, float y) {
  if (rt) rt->set_anchoredPosition({rt->anchoredPosition().x, y});
}

}  // namespace

// A song without a hard record falls back to the normal one, and the result is null if that is
// missing as well. The pointer leads into info, so the caller has to keep that object alive while
// using it.
const MusicModeInfo* PianoPrepareView::ShownRecord(const MusicInfo& info, PianoGameMode mode) {
  if (mode == PianoGameMode::Hard && info.hardMode) return &*info.hardMode;
  return info.modeInfo ? &*info.modeInfo : nullptr;
}

// Looks for a digit anywhere in the key, 1 before 2. What contains neither, such as
// "difficulty_grade3" or an empty key, gets the hard colour.
engine::Color PianoPrepareView::DifficultyColor(const std::string& key) {
  if (key.find('1') != std::string::npos) return PianoGameManager::easyColor;
  if (key.find('2') != std::string::npos) return PianoGameManager::normalColor;
  return PianoGameManager::hardColor;
}

void PianoPrepareView::OnInit() {
  UIView::OnInit();
  Instance = this;
  engine::Transform* root = transform();
  // The callbacks below hold this reference instead of a bare this and test it, since a click or
  // event may arrive after the view is gone.
  engine::Ref<PianoPrepareView> self(this);
  ReturnBtn = Part<UIButton>(root, "TopGroup/ReturnBtn");
  SkinBtn = Part<UIButton>(root, "SkinBtn");
  ControlBtn = Part<UIButton>(root, "ControlBtn");
  HpBtn = Part<UIButton>(root, "TopGroup/HpBtn");
  if (ReturnBtn)
    ReturnBtn->AddClick([self] {
      if (self) self->OnClickReturn();
    });
  if (HpBtn)
    HpBtn->AddClick([self] {
      if (self) self->OnClickHp();
    });
  HpNum = Part<engine::Text>(root, "TopGroup/HpBtn/Num");
  // The argument is ignored: whichever currency changed, the amount of Hp is read afresh.
  EventManager::AddListener(
      EventName::change_currency,
      [self](ArgPtr) {
        if (self) self->RefreshHp();
      },
      gameObject());
  if (SkinBtn) {
    SkinBtn->AddClick([self] {
      if (self) self->OnClickSkinShop();
    });
    SkinBtn->AddBothBtnDownAndUp(false);
  }
  LevelNum = Part<engine::Text>(root, "Info/LevelNum");
  DifficultyText = Part<engine::Text>(root, "Difficulty/DifficultyText");
  MusicName = Part<engine::Text>(root, "Info/MusicName");
  SingerName = Part<engine::Text>(root, "Info/SingerName");
  HighestScore = Part<engine::Text>(root, "Info/HighestScore");
  AllPerfect = Part<engine::Text>(root, "Info/AllPerfect");
  // The order of the children becomes the order in stars, which SetLevelInfo lights from the first
  // one on. Children without an image are left out and take no index.
  if (engine::Transform* group = root->Find("Info/Stars"))
    for (int i = 0; i < group->childCount(); ++i)
      if (auto* img = group->GetChild(i)->gameObject()->GetComponent<engine::Image>()) stars.emplace_back(img);
  if (engine::Transform* t = root->Find("ModeSwitch")) {
    modeSwitch = t->gameObject();
    normalBtn = Part<UIButton>(t, "Normal");
    hardBtn = Part<UIButton>(t, "Hard");
    if (normalBtn)
      normalBtn->AddClick([self] {
        if (self) self->SelectMode(PianoGameMode::Main);
      });
    if (hardBtn)
      hardBtn->AddClick([self] {
        if (self) self->SelectMode(PianoGameMode::Hard);
      });
  }

  // The skin button, the start tile and the difficulty sit on the judgement line; the start tile in
  // the third lane.
  PianoGameView* play = PianoGameView::Instance;
  // The same share of the height as the judgement line in the play view's template, 371.2 for the
  // fallback of 1280. The fallback 90 below is likewise the centre of the third lane on a field
  // 720 wide.
  float lineY = 0.29f * (play ? play->height : 1280.f);
  if (engine::Transform* t = root->Find("StartSlider")) startBtn = t->gameObject()->rectTransform();
  if (SkinBtn) SetAnchoredY(SkinBtn->rectTransform(), lineY);
  if (startBtn) {
    startBtn->set_anchoredPosition({play ? play->raceLine[2].x : 90.f, lineY});
  }
  // Moves the parent of the text, so whatever else belongs to the difficulty group moves with it.
  if (DifficultyText)
    if (engine::Transform* parent = DifficultyText->transform()->parent())
      SetAnchoredY(parent->gameObject()->rectTransform(), lineY);

  startCircle = Part<engine::Image>(root, "StartSlider/startCircle");
  if (engine::Transform* t = root->Find("StartSlider/particles")) startBtnParticles = t->gameObject();
  startHpCostText = Part<engine::Text>(root, "StartSlider/StartText (1)");
  InitStartBtn();
  if (ControlBtn) ControlBtn->gameObject()->SetActive(false);

  CoroutineManager::DelayFrameInvoke(
      [self] {
        if (!self || !self->ReturnBtn) return;
        float aspect = float(engine::Screen::height()) / float(engine::Screen::width());
        // A 16:9 screen has 1.7778 and stays as it is; a taller one, such as 1080 × 2400 with
        // 2.22, has the top group lowered by 55. The shift is added to the current position, so it
        // must run once per view.
        if (aspect <= 1.778f) return;
        if (engine::Transform* parent = self->ReturnBtn->transform()->parent()) {
          engine::RectTransform* rt = parent->gameObject()->rectTransform();
          rt->set_anchoredPosition(rt->anchoredPosition() + engine::Vector2{0, -55});
        }
      },
      0);
}

// Needs startBtn, so OnInit calls it after the lookup. The button component is added if the tile
// does not have one yet.
void PianoPrepareView::InitStartBtn() {
  if (!startBtn) return;
  UIButton* button = startBtn->gameObject()->GetOrAddComponent<UIButton>();
  button->SoundName = SoundEffectName::start按钮点击音效;
  engine::Ref<PianoPrepareView> self(this);
  button->AddClick([self] {
    if (self) self->OnClickStart();
  });
}

// Drops the hard mode when the song has no hard record or the first-play mode is open. True means
// that the mode was changed here and that a play view already open has to refresh.
bool PianoPrepareView::SettleMode() {
  PianoGameManager* manager = PianoGameManager::Instance;
  if (!manager || manager->PianoGameMode != PianoGameMode::Hard) return false;
  if (manager->NowMusicInfo().hardMode && !manager->NewPlayerModeOpen()) return false;
  manager->PianoGameMode = PianoGameMode::Main;
  return true;
}

void PianoPrepareView::RefreshModeSwitch() {
  PianoGameManager* manager = PianoGameManager::Instance;
  // Offered for songs with a hard record, and not on the teaching song of the first play.
  bool hasHard = manager && manager->NowMusicInfo().hardMode.has_value() && !manager->NewPlayerModeOpen();
  if (!modeSwitch) return;
  modeSwitch->SetActive(hasHard);
  // Read after the switch is shown or hidden; the loop then marks exactly one of the two buttons
  // as selected and dims the label of the other to 0.6.
  bool hard = CurrentMode() == PianoGameMode::Hard;
  for (auto [button, on] : {std::pair{normalBtn.Get(), !hard}, std::pair{hardBtn.Get(), hard}}) {
    if (!button) continue;
    if (engine::Transform* mark = button->transform()->Find("Selected")) mark->gameObject()->SetActive(on);
    if (auto* label = Part<engine::Text>(button->transform(), "Text"))
      label->set_color(on ? engine::Color::white() : engine::Color{1, 1, 1, 0.6f});
  }
}

// Ignores a mode the song does not offer, a song already under way and the mode already chosen, so
// the views are reopened just for a real change.
void PianoPrepareView::SelectMode(PianoGameMode mode) {
  PianoGameManager* manager = PianoGameManager::Instance;
  if (!manager) return;
  MusicInfo info = manager->NowMusicInfo();
  if (mode == PianoGameMode::Hard && (!info.hardMode || manager->NewPlayerModeOpen())) return;
  if (PianoGameView* play = PianoGameView::Instance)
    if (play->StartPlay) return;  // the song has begun
  if (manager->PianoGameMode == mode) return;
  // Has to be set before the views are opened, since OnShow and SetLevelInfo read the mode from
  // the manager.
  manager->PianoGameMode = mode;
  if (mode == PianoGameMode::Hard) EventManager::Dispatch("ChangeModeToHard");
  // The warning belongs to the difficulty shown so far; SetLevelInfo schedules a new one if the
  // other record calls for it.
  HideWarning();
  ViewManager::OpenView(ViewType::PianoGameView, nullptr, false);
  ViewManager::OpenView(ViewType::PianoPrepareView, nullptr, false);
}

void PianoPrepareView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  Instance = this;
  // This and the circle's reset undo what a start sequence may have left behind, so the screen
  // opens visible and with the circle shrunk to nothing.
  if (group) group->alpha = 1;
  if (startCircle) {
    startCircle->transform()->set_localScale({0, 0, 0});
    startCircle->set_color(engine::Color::white());
  }
  // A song without a hard record is played in the normal mode: the play view refreshes for it.
  if (SettleMode() && ViewManager::IsOpenView(ViewType::PianoGameView))
    ViewManager::RefreshView(ViewType::PianoGameView);
  // Comes after SettleMode, which may just have turned Hard into Main; earlier, the switch would
  // mark the wrong button.
  RefreshModeSwitch();
  if (SkinBtn) SkinBtn->gameObject()->SetActive(FeatureManager::GetFeatureUnlock(FeatureName::skin_shop, false));
  OnRefresh();
  if (AudioManager::inst) AudioManager::inst->PauseBackMusic();
  PianoGameManager* manager = PianoGameManager::Instance;
  bool firstPlay = manager && manager->NewPlayerModeOpen();
  // During the first play there is no way back from this screen.
  if (ReturnBtn) ReturnBtn->gameObject()->SetActive(!firstPlay);
  if (firstPlay) {
    engine::Ref<PianoPrepareView> self(this);
    CoroutineManager::DelayFrameInvoke(
        [self] {
          // Two frames later the screen may already be closed, and then neither the guide nor the
          // mail is wanted.
          if (!self || !self->gameObject()->activeInHierarchy()) return;
          ViewManager::OpenView(ViewType::NewPlayerLeadingPanel);
          MailManager::NewPlayerMail();
        },
        2);
  }
  OverlayNeighbours::SetClickEffect(false);
  SdkHelper::ShowBanner();
}

void PianoPrepareView::OnRefresh() {
  SetLevelInfo();
  // Sent after SetLevelInfo, so listeners find the texts already filled in.
  EventManager::Dispatch("PrepareViewShow");
}

void PianoPrepareView::RefreshHp() {
  if (engine::Text* num = HpNum.Get()) num->set_text(std::to_string(Currency::GetAmount(CurrencyID::Hp)));
}

void PianoPrepareView::SetLevelInfo() {
  PianoGameManager* manager = PianoGameManager::Instance;
  if (!manager) return;
  MusicInfo info = manager->NowMusicInfo();
  int levelId = manager->NowSongLevelId();
  PianoGameMode mode = manager->PianoGameMode;
  // Points into the local copy info, which lives until the end of the method.
  const MusicModeInfo* record = ShownRecord(info, mode);

  // Stored as soon as the song is shown, whether or not it is then started.
  engine::SecurePrefs::SetInt(kLastPlayedKey, levelId);
  RefreshHp();
  if (startHpCostText) {
    // The hundreds of the level id select the album: 305 leads to album 103 and is shown below as
    // "3-5". Without an album the cost reads "x0".
    const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(levelId / 100 + 100);
    startHpCostText->set_text("x" + std::to_string(album ? album->OrderPowerConsume : 0));
  }
  if (LevelNum) LevelNum->set_text(std::to_string(levelId / 100) + "-" + std::to_string(levelId % 100));
  std::string key = record ? record->difficulty : "";
  if (DifficultyText) {
    DifficultyText->set_text(key.empty() ? "" : WordConfig::GetValue(key));
    DifficultyText->set_color(DifficultyColor(key));
  }
  // The argument joins level and mode number, for example "305_1"; without a record the mode part
  // is 0. It is sent on each refresh, not just on the first showing.
  EventManager::Dispatch("enter_new_level", std::make_shared<StringArg>(std::to_string(levelId) + "_" +
                                                                        std::to_string(record ? record->mode : 0)));
  if (MusicName) SongNameFit::Fit(MusicName.Get(), info.musicName, kNameWidth);
  if (SingerName) SongNameFit::Fit(SingerName.Get(), info.singerName, kNameWidth);
  int starCount = record ? record->stars() : 0;
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i])
      ImageExtensions::LoadSprite(stars[i].Get(), int(i) < starCount ? "Settlement/星星_有色" : "Settlement/星星_无色");
  if (HighestScore)
    HighestScore->set_text(WordConfig::GetValue("最高分") + ":  " + std::to_string(record ? record->score() : 0));
  if (AllPerfect) {
    // 0 hides the label, 1 reads "All Combo" and 2 "All Perfect". The colour index is capped at 2,
    // so a larger mark does not reach further into comboColors.
    int mark = record ? record->fullperfect() : 0;
    AllPerfect->gameObject()->SetActive(mark > 0);
    if (mark > 0) {
      AllPerfect->set_text(mark == 2 ? "All Perfect" : "All Combo");
      AllPerfect->gameObject()->GetOrAddComponent<LabelGradient>()->Set(comboColors[size_t(mark > 2 ? 2 : mark)]);
    }
  }
  if (mode == PianoGameMode::Hard && RankingManager::Instance) RankingManager::Instance->DownloadThisWeekData(levelId);
  // A refresh within the half second would otherwise leave two delayed calls pending, and the
  // older one could belong to another song or mode.
  if (warningDelay_.IsActive()) warningDelay_.Kill(false);
  if (key == "difficulty_grade3") {
    warningDelay_ = engine::DelayedCall(0.5f, [] { ViewManager::OpenView(ViewType::HardWarningView); }).SetTarget(this);
  }
}

// Covers both stages of the warning, still waiting or already open. Closing just the open view
// would let a pending call bring it up over the song.
void PianoPrepareView::HideWarning() {
  if (warningDelay_.IsActive()) warningDelay_.Kill(false);
  if (ViewManager::IsOpenView(ViewType::HardWarningView)) ViewManager::HideView(ViewType::HardWarningView, true);
}

void PianoPrepareView::OnClickStart() {
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("关卡")),
                          SdkValue(std::string("button")), SdkValue(std::string("开始游戏"))});
  HideWarning();
  PianoGameView* play = PianoGameView::Instance;
  // The checks come before anything visible happens, so a refused start, here or in
  // PrepareBoosters for the hard mode, leaves the screen as it was and the player can try again.
  if (!play || !play->CheckCouldStart()) return;
  if (CurrentMode() == PianoGameMode::Hard) {
    if (!PianoGameBoosterManager::Instance().PrepareBoosters()) return;
    if (play->EnergyPanel) play->EnergyPanel->SetBoosters();
    EventManager::Dispatch("StartGame");
  }
  if (AppManager::IsVibration()) engine::Haptics::ShortPulse();
  if (startBtnParticles) startBtnParticles->SetActive(false);
  // Ends a sequence still running from an earlier tap, so two of them never drive the same
  // objects.
  if (sq.IsActive()) sq.Kill(true);

  engine::Ref<PianoPrepareView> self(this);
  engine::Ref<PianoGameView> view(play);
  sq = engine::NewSequence();
  if (engine::Image* circle = startCircle.Get()) {
    engine::Ref<engine::Image> c(circle);
    // The circle is set to its own size, grows to 30 times that while fading, and is then put back
    // to zero size and white for the next start.
    circle->transform()->set_localScale({1, 1, 1});
    sq.Append(engine::TweenScale(circle->transform(), 30.f, 0.5f));
    sq.Join(engine::TweenFade(circle, 0.f, 0.5f).OnComplete([c] {
      if (!c) return;
      c->transform()->set_localScale({0, 0, 0});
      c->set_color(engine::Color::white());
    }));
  } else {
    // Without the circle a pause of the same length takes its place, so the joined tweens below
    // still have a step of 0.5 s to run beside.
    sq.AppendInterval(0.5f);
  }
  if (play->decisionLine) sq.Join(engine::TweenAnchorPosY(play->decisionLine.Get(), play->decisionLinePosY, 0.5f));
  // The alpha returns to 1 in the moment the view is hidden, so it is not transparent when it is
  // opened again.
  if (group)
    sq.Join(engine::TweenFade(group, 0.f, 0.5f).OnComplete([self] {
      if (!self) return;
      if (self->group) self->group->alpha = 1;
      if (self->startBtnParticles) self->startBtnParticles->SetActive(true);
      if (ViewManager::IsOpenView(ViewType::PianoPrepareView)) ViewManager::HideView(ViewType::PianoPrepareView);
    }));
  // Appended, not joined: the interface fades in after the first 0.5 s, and the song begins at
  // about 0.8 s.
  if (play->InGameUI) sq.Append(engine::TweenFade(play->InGameUI.Get(), 1.f, 0.3f).SetEase(engine::Ease::OutSine));
  // Holds the play view and not this one, which has already been hidden by then. If the play view
  // has gone, nothing starts.
  sq.OnComplete([view] {
    if (view) view->OnPlaying(-1);
  });
}

void PianoPrepareView::OnClickReturn() {
  // Captures nothing, so it can run later without depending on this view. The navigation view is
  // opened before the other two are hidden, so there is a screen to return to.
  auto leave = [] {
    SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("关卡")),
                            SdkValue(std::string("button")), SdkValue(std::string("返回"))});
    ViewManager::OpenView(ViewType::NavigationView);
    if (ViewManager::IsOpenView(ViewType::PianoGameView)) ViewManager::HideView(ViewType::PianoGameView);
    if (ViewManager::IsOpenView(ViewType::PianoPrepareView)) ViewManager::HideView(ViewType::PianoPrepareView);
  };
  // With a press feedback on the button, leaving is handed to its PointerUp; without one it
  // happens at once.
  UIScale* feedback = ReturnBtn ? ReturnBtn->UiScale : nullptr;
  if (feedback)
    feedback->PointerUp(leave);
  else
    leave();
}

void PianoPrepareView::OnClickSkinShop() { ViewManager::OpenView(ViewType::SkinShopView); }

void PianoPrepareView::OnClickHp() {
  PianoGameView* play = PianoGameView::Instance;
  // Once the song has begun, the purchase view must not open over it.
  if (play && play->StartPlay) return;
  ViewManager::OpenView(ViewType::PurchaseView);
}

void PianoPrepareView::OnHide() {
  UIView::OnHide();
  // Clears the clicked booster, so the choice does not carry over to the next song.
  PianoGameBoosterManager::Instance().clickedId = 0;
  HideWarning();
}

void PianoPrepareView::OnDestroy() {
  // A newer view may have put itself into Instance in OnInit or OnShow; the test keeps the old one
  // from clearing it.
  if (Instance == this) Instance = nullptr;
}
