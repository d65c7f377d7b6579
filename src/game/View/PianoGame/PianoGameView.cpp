// The play view: layout, loading of chart and audio, speed and lead-in, and the start of a song.
#include "View/PianoGame/PianoGameView.h"

#include <algorithm>
#include <cmath>

#include "AdditionalFunctions/LiveView.h"
#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/ConstConfig.h"
#include "Config/WordConfig.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Music/JsonRead.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/NightEffect.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/SliderClick.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

PianoGameView* PianoGameView::Instance = nullptr;

namespace {
constexpr int kMaxLoadAttempts = 3;  // per missing file in one retry pass
constexpr float kCutMargin = 1.0f;   // seconds the audio may end before the chart's last event

bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

int ModeNumber() { return IsHard() ? 1 : 0; }

void Alert(const std::string& wordKey) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(wordKey)));
}

void TrackLoading(const char* state) {
  SdkHelper::Track("game_play_loading", "view_state", "加载错误");
  SdkHelper::Track("game_play_loading", "view_state", state);
}

// These keys open a hold. ChartProblem refuses a chart that ends on one, since no later event
// could close it.
bool IsHoldStart(const std::string& key) { return key == "tag01" || key == "tag03"; }
}  // namespace

// Null while there is no audio manager or music source, so callers test the result.
engine::AudioSource* PianoGameView::Music() const {
  return AudioManager::inst ? AudioManager::inst->backMusic.Get() : nullptr;
}

// Compares with the lane centres set by CalculatingRaceline. The tolerance absorbs float rounding;
// an x that matches no lane gives -1.
int PianoGameView::LaneOf(float x) const {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(raceLine[static_cast<size_t>(i)].x - x) < 0.001f) return i;
  return -1;
}

bool PianoGameView::GuideHandVisible() const {
  engine::Animator* hand = newPlayerLeading.Get();
  return hand && hand->gameObject()->activeSelf();
}

// ---- creation ----

void PianoGameView::OnInit() {
  UIView::OnInit();
  Instance = this;
  if (!PianoGameManager::Instance) PianoGameManager::Init();  // the launch makes it; a bare scene may not
  LiveView<ISkinnedPlayView>::Set(this);
  if (engine::Transform* ui = transform()->Find("InGameUI"))
    InGameUI = ui->gameObject()->GetComponent<engine::CanvasGroup>();
  if (engine::Transform* stop = transform()->Find("InGameUI/Stop")) {
    Stopbtn = stop->gameObject()->GetComponent<engine::Image>();
    if (auto* btn = stop->gameObject()->GetComponent<UIButton>())
      btn->AddClick([] { PlayNeighbours::ShowPausePanel(); });
  }
  engine::Rect r = rectTransform()->rect();
  width = r.width;
  height = r.height;
  // Sizes follow from four lanes across the view: a width of 720 gives tiles of 180 by 360, a
  // light zone of 180 and a long zone of 270.
  sliderWidth = width * 0.25f;
  sliderHeight = 2 * sliderWidth;
  lightPerfectZone = 0.5f * sliderHeight;
  longPerfectZone = 0.75f * sliderHeight;
  decisionLinePosY = PianoGameManager::decisionP() * height;

  if (engine::Transform* bg = transform()->Find("bgImage")) bgImage = bg->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* circle = transform()->Find("guideCircle"); circle && circle->IsRect()) {
    circleTransform = static_cast<engine::RectTransform*>(circle);
    newPlayerLeading = circle->gameObject()->GetComponentInChildren<engine::Animator>(true);
  }
  if (engine::Transform* items = transform()->Find("SelectItemGroup")) itemGroups = items->gameObject();
  coinFlyEffect = gameObject()->GetComponentInChildren<ViewCoinFlyEffect>(true);
  if (engine::Transform* done = transform()->Find("accomplished")) {
    accomplished = done->gameObject()->GetComponent<engine::SkeletonGraphic>();
    engine::Vector3 s = done->localScale();
    // The smaller ratio keeps the animation inside the view in both directions: 720 by 1280 gives
    // 1, and 1080 by 1920 gives 1.5.
    float k = std::min(width / 720.f, height / 1280.f);
    done->set_localScale({s.x * k, s.x * k, 1});
  }
  lifeSprite = AssetManager::LoadSpriteResourcesByAtlas("Main/生命爱心");
  greyLife_ = AssetManager::LoadSpriteResourcesByAtlas("InGame/灰色爱心");

  engine::Ref<PianoGameView> self(this);
  // The Ref is passed as a parameter and not captured. A coroutine keeps its parameters in its
  // frame, while the captures of this temporary lambda would be gone after the first suspension.
  StartCoroutine([](engine::Ref<PianoGameView> v) -> engine::Coroutine {
    co_await engine::NextFrame{};
    if (PianoGameView* view = v.Get()) view->InitPrefab();
  }(self));
  CoroutineManager::DelayFrameInvoke(
      [self] {
        PianoGameView* view = self.Get();
        if (!view || !view->InGameUI) return;
        float aspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
        // Only screens taller than 16:9 get the shift: 2400 by 1080 gives 2.22 and moves the panel
        // by -55, while 1920 by 1080 stays below the limit.
        if (aspect > 1.778f) {
          engine::RectTransform* ui = view->InGameUI->rectTransform();
          ui->set_anchoredPosition(ui->anchoredPosition() + engine::Vector2{0, -55});
        }
      },
      1);
  if (PianoGameManager* state = PianoGameManager::Instance) state->SetGameSkin();
  if (::StarLinePanel* bar = StarLinePanel.Get()) bar->OnInit();
  CalculatingRaceline();
  SetBgLine();
  // Room for 64 tiles per lane is taken up front, so the lanes rarely need to allocate during a
  // song.
  for (auto& lane : SlidersDictionary) lane.reserve(64);
}

void PianoGameView::OnDestroy() {
  // Cleared only when it still points here, so a view created before this one is destroyed keeps
  // its own entry.
  if (Instance == this) Instance = nullptr;
}

// Must run before ApplySelectedSkin when the skin changes: InitPrefab puts a judgement line effect
// only into an empty holder, so the old effect would otherwise stay.
void PianoGameView::RemoveSkinEffects() {
  if (engine::Transform* holder = transform()->Find("line/perfectLine"); holder && holder->childCount() > 0) {
    engine::GameObject* effect = holder->GetChild(0)->gameObject();
    effect->transform()->SetParent(nullptr, false);  // gone from the holder now, destroyed at the frame's end
    engine::Destroy(effect);
  }
  if (::StarLinePanel* bar = StarLinePanel.Get()) bar->lineEffects.clear();
  PianoGameManager* state = PianoGameManager::Instance;
  if (!state) return;
  engine::Destroy(state->bgEffectPrefab.Get());
  if (NightEffect* night = state->nightEffect.Get()) engine::Destroy(night->gameObject());
  // Both Refs are reset along with the objects, so NightEffectSwitch finds nothing to switch until
  // the next skin has loaded.
  state->bgEffectPrefab.Reset();
  state->nightEffect.Reset();
}

void PianoGameView::ApplySelectedSkin() {
  if (PianoGameManager* state = PianoGameManager::Instance) state->SetGameSkin();
  InitPrefab();
}

// Puts the lane centres at odd eighths of the width, measured from the middle: a width of 720
// gives -270, -90, 90 and 270. LaneOf compares against these values.
void PianoGameView::CalculatingRaceline() {
  for (int i = 0; i < 4; ++i)
    raceLine[static_cast<size_t>(i)] = {static_cast<float>(-3 + 2 * i) * width / 8.f, height * 0.5f + sliderWidth, 0};
}

void PianoGameView::SetBgLine() {
  for (size_t i = 0; i < raceLineRt.size(); ++i) {
    engine::RectTransform* line = raceLineRt[i].Get();
    if (!line) continue;
    // The lines stand on the borders between lanes: with a tile width of 180 they are at 180, 360
    // and 540.
    line->set_anchoredPosition({sliderWidth * static_cast<float>(i + 1), line->anchoredPosition().y});
    line->set_sizeDelta({line->sizeDelta().x, height});
  }
}

// Runs one frame after OnInit and again from ApplySelectedSkin. The tile size comes from OnInit,
// so the view must have been measured first.
void PianoGameView::InitPrefab() {
  int skin = PlayNeighbours::SelectedSkinId();
  if (SliderManager::Instance) SliderManager::Instance->UseSkin(skin);
  SkinArt::Register(skin);
  SkinArt::SetTileSize(sliderWidth, sliderHeight);
  lightPrefab = ObjectPool::AddNewPool(SliderManager::LightSliderPath(skin));
  longPrefab = ObjectPool::AddNewPool(SliderManager::LongSliderPath(skin));
  engine::Transform* holder = transform()->Find("line/perfectLine");
  std::string linePath = "Skin" + std::to_string(skin) + "/判定线.prefab";
  if (holder && holder->childCount() == 0) {
    if (engine::GameObject* effect = ObjectPool::GetObject(linePath)) {
      effect->transform()->SetParent(holder, false);
      effect->transform()->set_localPosition({0, 0, 0});
      if (::StarLinePanel* bar = StarLinePanel.Get()) {
        // The list holds the particle systems of the line effect; entries of an earlier effect are
        // dropped before the new ones go in.
        bar->lineEffects.clear();
        for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
          bar->lineEffects.emplace_back(ps);
      }
    }
  }
}

// ---- opening ----

void PianoGameView::OnShow(ArgPtr arg) {
  UIView::OnShow(std::move(arg));
  SdkHelper::Track("UE", "view_show", "关卡");
  if (engine::Image* stop = Stopbtn.Get()) {
    engine::Color c = stop->color();
    stop->set_color({c.r, c.g, c.b, 0});
    stop->gameObject()->SetActive(false);
  }
  if (engine::RectTransform* line = decisionLine.Get())
    line->set_anchoredPosition({line->anchoredPosition().x, height * 0.29f});
  // SetJson adds its chart shift to this height, so the layer is put back before OnRefresh starts
  // the load. Otherwise the shifts of successive openings would add up.
  if (engine::RectTransform* layer = sliderGroup.Get())
    layer->set_anchoredPosition({layer->anchoredPosition().x, decisionLinePosY});
  if (engine::RectTransform* coins = coinGroup.Get())
    coins->set_anchoredPosition({coins->anchoredPosition().x, height});
  if (engine::GameObject* count = countObj.Get()) count->SetActive(false);
  if_continue = false;
  if_miss = false;
  has_shown_revive = false;
  life = 3;
  OnRefresh();
  EventManager::Dispatch("ShowPianoGameView");
  if (SliderManager::Instance) SliderManager::Instance->CreatingCoin();
  level_time = 0;
  startCountLevelTime = true;
  realtimeFPS = 0;
  if (PianoGameManager* state = PianoGameManager::Instance) state->NightEffectSwitch(false);
}

// Puts all per-song state back and then starts loading. It also serves as the callback of the
// network check, so it must be able to run more than once for one opening.
void PianoGameView::OnRefresh() {
  level_use_clip = nullptr;
  rhythms.clear();
  nextRhythm = 0;
  hasRhythms = false;
  chartShifted_ = false;
  loadFailed_ = false;
  // Loads still running from an earlier opening compare their own number with this one and then
  // drop their results.
  ++loadGeneration_;
  ani.Kill();  // a scroll of an earlier opening must not move this one's layer
  // A pending lead-in would otherwise start the music of the previous opening in the middle of
  // this one.
  if (delayPlay) StopCoroutine(delayPlay);
  delayPlaying = false;
  missAnim.Kill();
  reviveHide_.Kill();
  if (engine::GameObject* grace = RevivePanel.Get()) grace->SetActive(false);
  if (engine::CanvasGroup* ui = InGameUI.Get()) ui->alpha = 0;
  if (engine::SkeletonGraphic* done = accomplished.Get()) done->gameObject()->SetActive(false);
  if (engine::RectTransform* counter = coincount.Get(); counter && counter->parent() && counter->parent()->IsRect()) {
    auto* p = static_cast<engine::RectTransform*>(counter->parent());
    p->set_anchoredPosition({0, p->anchoredPosition().y});
  }
  HideGuideHand();
  StartPlay = false;
  posIdx = 0;
  synced_ = false;
  musicOffset_ = 0;
  if (::StarLinePanel* bar = StarLinePanel.Get()) bar->OnRefresh();
  if (PianoGameManager* state = PianoGameManager::Instance) state->CheckNewPlayer();
  EventManager::Dispatch("RefreshPianoGameView");
  for (auto& lane : SlidersDictionary) lane.clear();
  bool hard = IsHard();
  for (auto& icon : lifeItems)
    if (engine::Image* heart = icon.Get()) {
      heart->gameObject()->SetActive(!hard);
      heart->set_sprite(lifeSprite);
    }
  if (::EnergyPanel* energy = EnergyPanel.Get()) energy->gameObject()->SetActive(hard);
  if_success = false;
  // A state of 0 means no network: nothing is loaded, and the check's callback runs the whole
  // refresh again.
  if (PlayNeighbours::GetNetWorkState() != 0) {
    // The effect objects belong to this view's energy bar, so they are bound once per view. The
    // first child serves booster 101, the second 103.
    if (hard && !initBooster) {
      if (engine::Transform* holder = transform()->Find("InGameUI/Energy/EnergyBg/Image")) {
        auto& boosters = PianoGameBoosterManager::Instance();
        if (holder->childCount() > 0) boosters.BoosterEffects[101] = holder->GetChild(0)->gameObject();
        if (holder->childCount() > 1) boosters.BoosterEffects[103] = holder->GetChild(1)->gameObject();
      }
      initBooster = true;
    }
    if (engine::GameObject* items = itemGroups.Get()) items->SetActive(hard);
    loadRoutine_ = StartCoroutine(Load());
  } else {
    engine::Ref<PianoGameView> self(this);
    PlayNeighbours::ShowNetCheck([self] {
      if (PianoGameView* view = self.Get()) view->OnRefresh();
    });
  }
}

void PianoGameView::OnHide() {
  UIView::OnHide();
  startCountLevelTime = false;
  if (::StarLinePanel* bar = StarLinePanel.Get())
    if (engine::GameObject* glow = bar->movingpointEffect.Get()) glow->SetActive(false);
  SdkHelper::HideBanner();
}

// ---- loading ----

std::string PianoGameView::ChartKey() const {
  int level = PianoGameManager::Instance ? PianoGameManager::Instance->NowSongLevelId() : 0;
  return std::to_string(level) + (IsHard() ? "_hard" : "");
}

void PianoGameView::SendLevel(const char* field, const std::string& value) {
  MusicInfo info = PianoGameManager::Instance ? PianoGameManager::Instance->NowMusicInfo() : MusicInfo{};
  SdkHelper::Track("level", {std::string("level_id"), std::to_string(info.levelId), std::string("level_name"),
                             info.musicName, std::string(field), value});
}

// Loads the chart first and the audio second. SetJson therefore registers the audio length the
// chart needs before the audio is requested.
engine::Coroutine PianoGameView::Load() {
  PianoGameManager* state = PianoGameManager::Instance;
  if (!state) co_return;
  const int generation = loadGeneration_;
  MusicInfo info = state->NowMusicInfo();
  SdkHelper::Track("level",
                   {std::string("level_id"), std::to_string(info.levelId), std::string("level_name"), info.musicName,
                    std::string("level_dif"), ModeNumber() + 1, std::string("level_loading"), std::string("开始")});
  loadingTime = level_time;
  engine::Ref<PianoGameView> self(this);
  // Gives the view only while it exists and still shows the opening that began this load. After
  // every co_await it must be asked before a member is touched.
  auto current = [self, generation]() -> PianoGameView* {
    PianoGameView* v = self.Get();
    return v && v->loadGeneration_ == generation ? v : nullptr;
  };
  // Shared with the callbacks, so the flag stays valid even if one of them runs after this
  // coroutine has ended.
  auto failed = std::make_shared<bool>(false);
  auto load1 = PlayNeighbours::LoadJsonAsync(
      ChartKey(),
      [current](const std::string& json) {
        if (PianoGameView* v = current()) v->SetJson(json);
      },
      [failed] { *failed = true; });
  co_await load1;
  if (!current()) co_return;
  if (*failed) {
    TrackLoading("错误原因：json加载失败");
    // The retry pass covers chart and audio, while this routine goes on with its own audio load.
    retryRoutine_ = StartCoroutine(ReloadWhileFail());
  }
  *failed = false;
  auto load2 = PlayNeighbours::LoadClipAsync(
      info.musicId,
      [current](engine::AudioClipPtr clip) {
        if (PianoGameView* v = current()) v->SetClip(std::move(clip));
      },
      [failed] { *failed = true; });
  co_await load2;
  if (!current()) co_return;
  if (*failed) {
    TrackLoading("错误原因：音乐加载失败");
    // A pass started by the chart failure is perhaps still running, and it tries the audio itself.
    if (!retrying_) retryRoutine_ = StartCoroutine(ReloadWhileFail());
  }
}

// Makes up to three tries for the chart and then up to three for the audio. Each loop ends early
// once its item is there, or when the view has closed or been opened again.
engine::Coroutine PianoGameView::ReloadWhileFail() {
  if (retrying_) co_return;  // one retry pass at a time
  retrying_ = true;
  loadFailed_ = false;
  // Remembers which opening this pass belongs to, so a result that comes after a new refresh is
  // ignored.
  const int generation = loadGeneration_;
  engine::Ref<PianoGameView> self(this);
  auto current = [self, generation]() -> PianoGameView* {
    PianoGameView* v = self.Get();
    return v && v->loadGeneration_ == generation ? v : nullptr;
  };
  auto failed = std::make_shared<bool>(false);
  for (int attempt = 0; attempt < kMaxLoadAttempts && current() && !current()->hasRhythms; ++attempt) {
    *failed = false;
    auto load3 = PlayNeighbours::LoadJsonAsync(
        ChartKey(),
        [current](const std::string& json) {
          if (PianoGameView* v = current()) v->SetJson(json);
        },
        [failed] { *failed = true; });
    co_await load3;
    if (*failed) TrackLoading("错误原因：json加载失败");
    if (current() && current()->chartInvalid_) break;  // another try would read the same chart
  }
  std::string musicId = PianoGameManager::Instance ? PianoGameManager::Instance->NowSongMusicId() : std::string();
  // SetClip throws away audio that is too short for the chart, so such a file leaves
  // level_use_clip null and counts as a failed try.
  for (int attempt = 0; attempt < kMaxLoadAttempts && current() && !current()->level_use_clip; ++attempt) {
    *failed = false;
    auto load4 = PlayNeighbours::LoadClipAsync(
        musicId,
        [current](engine::AudioClipPtr clip) {
          if (PianoGameView* v = current()) v->SetClip(std::move(clip));
        },
        [failed] { *failed = true; });
    co_await load4;
    if (*failed) TrackLoading("错误原因：音乐加载失败");
  }
  if (PianoGameView* v = self.Get()) {
    // Cleared even if the view has been opened again meanwhile, because a flag left set would
    // block all later passes. The failure mark below is for the same opening only.
    v->retrying_ = false;
    if (v->loadGeneration_ == generation && (!v->hasRhythms || !v->level_use_clip)) v->loadFailed_ = true;
  }
}

// Why a chart cannot be played; null when it can.
static const char* ChartProblem(const std::vector<Rhythm>& chart) {
  if (chart.empty()) return "it has no events";
  if (IsHoldStart(chart.back().pressKey)) return "it ends on a hold start";
  return nullptr;
}

void PianoGameView::SetJson(const std::string& json) {
  if (hasRhythms) return;  // the chart of this opening is already set
  JsonRead reader;
  reader.ParseENJsonToObj(json);
  if (const char* problem = ChartProblem(reader.rhythms)) {
    engine::Log::Error("chart of level " + ChartKey() + " refused: " + problem);
    loadFailed_ = true;
    // Stops the retry loop and keeps CheckCouldStart from starting another pass, as reading the
    // same chart again would fail the same way.
    chartInvalid_ = true;
    return;
  }
  chartInvalid_ = false;
  // The audio must reach the chart's last event: a shorter file is a cut download.
  float lastTime = 0;
  // Takes the largest time over all events and not just the last entry, so the required length
  // does not depend on their order.
  for (const Rhythm& r : reader.rhythms) lastTime = std::max(lastTime, r.time);
  // Event times are milliseconds that include the reader's shift. Removing it and dividing by 1000
  // gives the position in the audio in seconds.
  chartEndSeconds_ = (lastTime - JsonRead::kTimeShift) / 1000.f;
  if (PianoGameManager::Instance)
    PlayNeighbours::SetClipMinLength(PianoGameManager::Instance->NowSongMusicId(), chartEndSeconds_ - kCutMargin);
  // The base lead-in in seconds. It is set anew for each chart, because the shift below adds to
  // it.
  audio_delay_time = 2;
  initMinTime = 5;
  rhythms = std::move(reader.rhythms);
  nextRhythm = 0;
  hasRhythms = true;
  nowRhythm = rhythms.front();
  lastRhythm = rhythms.back();
  bool inserted = std::any_of(rhythms.begin(), rhythms.end(), [](const Rhythm& r) { return r.pressKey == "Inslight"; });
  if (SliderManager::Instance) SliderManager::Instance->insertTile = inserted;
  mintime = SliderManager::CalculateMinTime(rhythms) / 1000.f;
  float extra = inserted ? SliderManager::InsertAllowance(sliderHeight) : 0.f;
  // The speed moves the layer by one tile height, plus the allowance for inserted tiles, within
  // mintime: 360 units in 0.3 s gives 1200 units per second. CalculateMaxPoint, the shift and the
  // scroll come after it.
  min_speed = (sliderHeight + extra) / mintime;
  backtime = decisionLinePosY / min_speed;
  CalculateMaxPoint(rhythms);
  if (IsHard())
    if (::EnergyPanel* energy = EnergyPanel.Get()) energy->InitEnergy();
  // c is how far above the judgement line the first event starts, less a tile width; d is the
  // distance from the line to the top. When c is smaller, the first tile would already be in view,
  // so the layer is raised by the difference. At speed 1200, an event at 500 ms and a tile width
  // of 180, c is 420; with d at 908.8 the layer rises by 488.8.
  float c = min_speed * (nowRhythm.time / 1000.f) - sliderWidth;
  float d = height - decisionLinePosY;
  if (c < d && !chartShifted_) {
    chartShifted_ = true;
    if (engine::RectTransform* layer = sliderGroup.Get())
      layer->set_anchoredPosition(layer->anchoredPosition() + engine::Vector2{0, d - c});
    // The extra distance needs extra time at the same speed, so the lead-in grows with it and the
    // first tile still meets the music: 488.8 units at 1200 per second add about 0.41 s.
    audio_delay_time += (d - c) / min_speed;
  }
  initMinTime = height / min_speed + audio_delay_time;
  PrewarmPools();
  // Audio and chart can arrive in either order, so SetJson and SetClip both make this check and
  // the later one decides.
  if (!ClipHoldsChart()) return;
  if (level_use_clip && loadingTime >= 0) ReportLoadEnd();
}

// Returns true while either part is missing, since nothing can be compared yet. With a chart
// ending at 120 s and a margin of 1 s, audio of 119 s passes and audio of 118.5 s is refused.
bool PianoGameView::ClipHoldsChart() {
  if (!level_use_clip || !hasRhythms || level_use_clip->length() >= chartEndSeconds_ - kCutMargin) return true;
  const std::string musicId = PianoGameManager::Instance ? PianoGameManager::Instance->NowSongMusicId() : "";
  engine::Log::Error("play: the audio of song " + musicId + " ends at " + std::to_string(level_use_clip->length()) +
                     " s, before the last event of chart " + ChartKey() + " at " + std::to_string(chartEndSeconds_) +
                     " s: the file is cut; refused");
  // Without a clip CheckCouldStart refuses the start and ReloadWhileFail keeps trying. The music
  // source lets go of it too, so the short file cannot be played from there.
  level_use_clip = nullptr;
  if (engine::AudioSource* music = Music()) music->set_clip(nullptr);
  PlayNeighbours::DiscardCutClip(musicId);
  loadFailed_ = true;
  return false;
}

void PianoGameView::ReportLoadEnd() {
  MusicInfo info = PianoGameManager::Instance ? PianoGameManager::Instance->NowMusicInfo() : MusicInfo{};
  SdkHelper::Track("level", {std::string("level_loading"), std::string("结束"), std::string("level_id"),
                             std::to_string(info.levelId), std::string("level_name"), info.musicName,
                             std::string("loading_time"), level_time - loadingTime, std::string("default_level_time"),
                             level_use_clip ? level_use_clip->length() : 0.f});
  // Marks the load as reported. Both callers test for 0 or more, so one load is reported once.
  loadingTime = -1;
}

void PianoGameView::SetClip(engine::AudioClipPtr clip) {
  level_use_clip = std::move(clip);
  if (engine::AudioSource* music = Music()) {
    // The source is given the clip here, ahead of the lead-in; DelayPlay sets it again right
    // before playing.
    music->set_clip(level_use_clip);
    music->set_time(0);
  }
  if (!ClipHoldsChart()) return;
  if (hasRhythms && loadingTime >= 0) ReportLoadEnd();
}

// With both parts loaded it refuses silently while a purchase or settlement view is open or the
// song is already won. With a part missing it tells the player why, and after a failure it may
// begin a new retry pass.
bool PianoGameView::CheckCouldStart() {
  if (level_use_clip && hasRhythms)
    return !ViewManager::IsOpenView(ViewType::PurchaseView) && !ViewManager::IsOpenView(ViewType::SettlementView) &&
           !if_success;
  if (loadFailed_) {
    Alert("Tips_LoadFailed");
    // The player may try again: a new retry pass unless the chart itself is unplayable.
    if (!retrying_ && !chartInvalid_) retryRoutine_ = StartCoroutine(ReloadWhileFail());
  } else {
    Alert("Tips_downloading");
  }
  return false;
}

void PianoGameView::PrewarmPools() {
  // The most tiles alive at once: events within one crossing of the view (plus a tile height below).
  if (min_speed <= 0 || rhythms.empty()) return;
  // The time in milliseconds in which the layer covers the view and two tile heights: a height of
  // 1280 with tiles of 360 at speed 1200 gives about 1667 ms.
  float window = (height + 2 * sliderHeight) / min_speed * 1000.f;
  size_t most = 0, lo = 0;
  // A window slides over the events: hi takes in the next one and lo drops those too old for it,
  // so the largest count is found in one pass. This relies on events in ascending time.
  for (size_t hi = 0; hi < rhythms.size(); ++hi) {
    while (rhythms[hi].time - rhythms[lo].time > window) ++lo;
    most = std::max(most, hi - lo + 1);
  }
  // Doubles make two tiles; either kind may be needed for all of them.
  size_t want = std::min<size_t>(2 * most + 8, 512);
  // The tile layer holds every tile of both pools at once without growing mid-song.
  if (engine::RectTransform* layer = sliderGroup.Get()) layer->ReserveChildren(layer->children().size() + 2 * want);
  int skin = PlayNeighbours::SelectedSkinId();
  for (const std::string& path : {SliderManager::LightSliderPath(skin), SliderManager::LongSliderPath(skin)}) {
    // Objects already idle in the pool count towards the goal, so a replay of the same song
    // creates few or none.
    size_t idle = ObjectPool::IdleCount(path);
    if (idle >= want) continue;
    std::vector<engine::GameObject*> made;
    made.reserve(want - idle);
    for (size_t i = idle; i < want; ++i)
      if (engine::GameObject* go = ObjectPool::GetObject(path)) made.push_back(go);
    // Recycling starts only after all objects have been taken. Returning each one at once would
    // let the pool hand out the same object again, and it would not grow.
    for (engine::GameObject* go : made) {
      // The tile's one-time setup is done here, so it does not fall into a frame of the running
      // song.
      if (auto* tile = go->GetComponent<SliderClick>()) tile->InitOnce();
      ObjectPool::Recycle(go);
    }
  }
}

// ---- start ----

void PianoGameView::OnPlaying(float continueTime) {
  if (continueTime >= 0) {
    Resume();
    return;
  }
  if_miss = false;
  engine::AudioSource* music = Music();
  if (music) music->set_pitch(1);
  if (StartPlay) return;
  if (!hasRhythms || !level_use_clip) {
    engine::Log::Warning("play: the song cannot start before its chart and audio are there");
    return;
  }
  {
    MusicInfo info = PianoGameManager::Instance ? PianoGameManager::Instance->NowMusicInfo() : MusicInfo{};
    // posIdx can grow up to pos.size(), so the index is held at 4 or below.
    float seat = pos[static_cast<size_t>(std::min(posIdx, 4))];
    SdkHelper::Track("level",
                     {std::string("level_id"), std::to_string(info.levelId), std::string("level_name"), info.musicName,
                      std::string("level_status"), std::string("开始"), std::string("level_seat"), seat});
  }
  posIdx = std::min(posIdx + 1, static_cast<int>(pos.size()));
  for (size_t seat = 1; seat < pos.size(); ++seat) seatRecords_[seat] = SeatRecord(seat);
  if (PianoGameManager* state = PianoGameManager::Instance) {
    MusicInfo info = state->NowMusicInfo();
    if (IsHard()) {
      if (info.hardMode) info.hardMode->SetPlayed(true);
    } else if (info.modeInfo) {
      info.modeInfo->SetPlayed(true);
    }
  }
  missAnim.Kill();
  // Must be set before StartScroll, which reads it to tell a song's start from a revive.
  delayPlaying = true;
  delayPlay = StartCoroutine(DelayPlay());
  if (::StarLinePanel* bar = StarLinePanel.Get())
    if (engine::GameObject* glow = bar->movingpointEffect.Get()) glow->SetActive(true);
  if (IsHard()) {
    int level = PianoGameManager::Instance ? PianoGameManager::Instance->NowSongLevelId() : 0;
    // The album number comes from the hundreds of the level id: level 203 gives 2 + 100, so its
    // attempts are counted under "102".
    std::string album = std::to_string(level / 100 + 100);
    engine::SecurePrefs::SetInt(album + "_ChallengeTime", engine::SecurePrefs::GetInt(album + "_ChallengeTime") + 1);
    engine::SecurePrefs::SetInt(album + "_ChallengeWeekTime",
                                engine::SecurePrefs::GetInt(album + "_ChallengeWeekTime") + 1);
  }
  if (PianoGameManager* state = PianoGameManager::Instance) state->DownloadNextSong();
  if (PianoGameManager* state = PianoGameManager::Instance)
    if (NightEffect* night = state->nightEffect.Get()) night->Prepare();
  // The coin drop's routine exists before the song plays and waits for the scroll's end (one of an
  // earlier song still waiting is dropped; one already paying out runs on).
  if (!scrollComplete_) StopCoroutine(dropCoin_);
  // Must be false before the routine below is started, because a true left from the last song
  // would read as a scroll already finished.
  scrollComplete_ = false;
  dropCoin_ = StartCoroutine(DropCoin());
  StartScroll();
  if (IsHard())
    if (::EnergyPanel* energy = EnergyPanel.Get()) energy->StartGame();
  IfStopByNewplayer = false;
  // Set last, once the scroll and the lead-in are under way. From here on a repeated call returns
  // early and FollowMusicClock may act.
  StartPlay = true;
}

// Moves the whole tile layer down at constant speed, so the tiles need no motion of their own.
// Earlier offsets and sync marks are cleared, because they belong to a scroll with another
// starting point.
void PianoGameView::StartScroll() {
  engine::RectTransform* layer = sliderGroup.Get();
  if (!layer || min_speed <= 0) return;
  ani.Kill();
  musicOffset_ = 0;
  synced_ = false;
  // From the song's start the music begins audio_delay_time into the scroll; a revive's scroll
  // picks up the music where it stands.
  songStartSync_ = delayPlaying;
  scrollStartY_ = layer->anchoredPosition().y;
  // The scroll ends when the last event has gone one tile height past the line: at speed 1200, a
  // last event at 60000 ms and tiles of 360, that is -72360.
  scrollEndY_ = -(min_speed * lastRhythm.time / 1000.f + sliderHeight);
  engine::Ref<engine::RectTransform> ref(layer);
  engine::Ref<PianoGameView> self(this);
  // The getter takes the music offset off and the setter puts it back. The tween thus follows its
  // own straight path, while FollowMusicClock can move the layer without disturbing it.
  ani = engine::TweenTo<float>(
            [ref, self] {
              PianoGameView* v = self.Get();
              return ref ? ref->anchoredPosition().y - (v ? v->musicOffset_ : 0.f) : 0.f;
            },
            [ref, self](float y) {
              PianoGameView* v = self.Get();
              if (engine::RectTransform* r = ref.Get())
                r->set_anchoredPosition({r->anchoredPosition().x, y + (v ? v->musicOffset_ : 0.f)});
            },
            scrollEndY_, min_speed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetTarget(layer)
            .OnComplete([self] {
              if (PianoGameView* v = self.Get()) v->OnScrollComplete();
            });
}

// Waits out the lead-in while the layer is already scrolling, then starts the music. The pause
// button appears only now, and only when the feature is unlocked.
engine::Coroutine PianoGameView::DelayPlay() {
  co_await engine::WaitForSeconds{audio_delay_time};
  // From now on a new StartScroll counts as a revive and picks up the music at its current
  // position.
  delayPlaying = false;
  if (engine::Image* stop = Stopbtn.Get()) {
    bool show = PlayNeighbours::GetFeatureUnlock("game_pause");
    stop->gameObject()->SetActive(show);
    if (show) engine::TweenFade(stop, 1, 0.5f);
  }
  if (engine::AudioSource* music = Music()) {
    music->set_clip(level_use_clip);
    music->set_time(0);
  }
  if (AudioManager::inst) AudioManager::inst->PlayBackMusic(level_use_clip, false, 0.8f);
}

void PianoGameView::LateUpdate() { FollowMusicClock(); }

// Keeps the layer in step with the music instead of the frame time. It fixes one pair of layer
// height and music time, works out from it where the layer should be, and moves it there.
void PianoGameView::FollowMusicClock() {
  engine::AudioSource* music = Music();
  engine::RectTransform* layer = sliderGroup.Get();
  bool together =
      StartPlay && !if_miss && layer && engine::Time::timeScale() > 0 && ani.IsPlaying() && music && music->isPlaying();
  if (!together) {
    // When the game is paused, a tile is missed, or scroll or music stops, the pair no longer
    // holds. The next frame in which both run takes a new one.
    synced_ = false;
    return;
  }
  float y = layer->anchoredPosition().y;
  float t = music->time();
  if (!synced_) {
    synced_ = true;
    musicClock_ = t;
    if (songStartSync_) {
      songStartSync_ = false;
      // At music time 0 the layer should have scrolled for exactly the lead-in. A start at 860
      // with speed 1200 and a lead-in of 2.407 s gives about -2028, so a late start of the sound
      // is corrected in this first frame.
      syncLayerY_ = scrollStartY_ - min_speed * audio_delay_time;
      syncMusicTime_ = 0;
    } else {
      // After a pause or a revive the present position is taken as correct, so the layer does not
      // jump, and this frame needs no correction.
      syncLayerY_ = y;
      syncMusicTime_ = t;
      return;
    }
  } else {
    // Between the sound card's buffers the music moves on with the frame's time; each frame the
    // smoothed clock takes a share of its difference from the card's, or all of a large one.
    musicClock_ += engine::Time::unscaledDeltaTime() * music->pitch();
    // A small gap is closed bit by bit, so the coarse steps of the reported time do not show as
    // jitter. A gap above kMaxMusicDrift, as after a seek, is taken over at once.
    double gap = t - musicClock_;
    musicClock_ = std::fabs(gap) > kMaxMusicDrift ? t : musicClock_ + gap * kMusicClockFollow;
  }
  // The layer falls by min_speed for each second of music since the pair was taken: from -2000 at
  // music time 0, ten seconds at speed 1200 lead to -14000.
  float expected = syncLayerY_ - min_speed * static_cast<float>(musicClock_ - syncMusicTime_);
  float drift = y - expected;
  if (drift != 0) {
    // The correction is also kept in the offset, so the tween's next step starts from the
    // corrected place. Moving the layer alone would be undone when the setter writes again.
    musicOffset_ -= drift;
    layer->set_anchoredPosition({layer->anchoredPosition().x, expected});
  }
}
