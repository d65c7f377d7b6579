#pragma once
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/Prefab.h"
#include "Main/UIView.h"
#include "Runtime/Sdk/KVItems.h"
#include "View/Music/Rhythm.h"
#include "View/SkinShop/SkinViewCalls.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
}  // namespace engine
class StarLinePanel;
class EnergyPanel;
class SliderClick;
class ViewCoinFlyEffect;

// The play field: four lanes of falling tiles over the skin's background, the judgement line, the
// score bar, three lives (or the energy bar of the hard mode), the pause button and the coin
// counter. Opened by "Prefab/PianoGameView" together with the prepare overlay on top of it. It
// loads the song's chart and audio, derives the scroll speed and the lead-in from the chart, starts
// the song, spawns the chart's events as tiles, takes the misses, offers the revive, pauses and
// plays the finish that leads to the settlement.
class PianoGameView : public UIView, public ISkinnedPlayView {
 public:
  static PianoGameView* Instance;
  static constexpr const char* kPath = "Prefab/PianoGameView";

  engine::Ref<::StarLinePanel> StarLinePanel;                  // template: the score bar
  engine::Ref<::EnergyPanel> EnergyPanel;                      // template: the hard mode's energy bar
  engine::Ref<engine::Image> leftDeco, rightDeco;              // template
  engine::Ref<engine::GameObject> itemGroups;                  // "SelectItemGroup"
  engine::Ref<engine::Image> Stopbtn;                          // "InGameUI/Stop"
  engine::Ref<engine::RectTransform> decisionLine;             // template
  engine::Ref<engine::RectTransform> sliderGroup;              // template: the tile layer
  engine::Ref<engine::RectTransform> coinGroup;                // template: the coin layer
  engine::Ref<engine::RectTransform> coincount;                // template: the coin counter icon
  std::vector<engine::Ref<engine::RectTransform>> raceLineRt;  // template: the lane dividers
  engine::Ref<engine::GameObject> misspanel;                   // template: the revive offer
  engine::Ref<engine::GameObject> RevivePanel;                 // template: the grace marker after a revive
  engine::Ref<engine::CanvasGroup> InGameUI;                   // "InGameUI"
  std::array<engine::Vector3, 4> raceLine{};
  // Per lane, the tiles on screen not yet hit, oldest first (keyboard play only).
  std::array<std::vector<engine::Ref<SliderClick>>, 4> SlidersDictionary;
  PrefabPtr lightPrefab, longPrefab;
  float backtime = 0;
  float width = 720, height = 1280;
  float sliderWidth = 180;
  float lightPerfectZone = 0;
  float longPerfectZone = 0;
  float sliderHeight = 360;
  float decisionLinePosY = 0;
  bool if_success = false;
  std::vector<engine::Ref<engine::Image>> lifeItems;  // template: the three life icons
  bool if_continue = false;
  bool if_miss = false;
  bool has_shown_revive = false;
  int life = 3;
  bool StartPlay = false;
  bool if_high = false;
  float mintime = 0;
  float min_speed = 0;
  engine::Tween missAnim;
  engine::Ref<engine::GameObject> countObj;  // template: the three-second count-down
  float level_time = 0;
  bool startCountLevelTime = false;
  bool IfStopByNewplayer = false;
  engine::Ref<engine::Animator> newPlayerLeading;      // the guiding hand
  engine::Ref<engine::RectTransform> circleTransform;  // "guideCircle"
  engine::Ref<engine::Image> bgImage;                  // "bgImage"
  engine::Ref<ViewCoinFlyEffect> coinFlyEffect;
  bool delayPlaying = false;
  // The chart events not yet spawned, from `nextRhythm` on; empty until the chart is loaded.
  std::vector<Rhythm> rhythms;
  bool hasRhythms = false;  // a chart has been set since the last refresh
  Rhythm nowRhythm;
  Rhythm lastRhythm;
  float audio_delay_time = 2;
  float loadingTime = -1;
  engine::Tween ani;
  float initMinTime = 5;
  engine::AudioClipPtr level_use_clip;
  std::array<float, 5> pos{0, 0.25f, 0.5f, 0.75f, 1};
  int posIdx = 0;
  float passedTime = 0;
  int frameCount = 0;
  float realtimeFPS = 0;
  float fpsByDeltatime = 1;
  int fps = 0;
  std::shared_ptr<engine::Sprite> lifeSprite;
  bool initBooster = false;
  engine::Ref<engine::SkeletonGraphic> accomplished;
  engine::RoutineHandle delayPlay;
  engine::Sequence tapEffect;

  // View operations.
  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  // Loading and start.
  engine::Coroutine Load();
  engine::Coroutine ReloadWhileFail();
  void SetJson(const std::string& json);
  void SetClip(engine::AudioClipPtr clip);
  bool CheckCouldStart();
  // False (the clip dropped and the load failed) when the audio ends before the chart's last event.
  bool ClipHoldsChart();
  void OnPlaying(float continueTime);
  void InitPrefab();
  void CalculatingRaceline();
  void SetBgLine();
  // The chart's maximum points and tile count.
  void CalculateMaxPoint(std::vector<Rhythm>& chart);

  // The running song.
  void CreatingSliders();
  // True when the event's tile would come into view (from the top) by the next frame.
  bool DueInView(const Rhythm& rhythm, float dt) const;
  void Miss(float posy, const std::string& animationName);
  void LoseLife();
  bool ReviveCountDown(SliderClick* slider);
  void Continue();
  void ClickToRevive(float startTime);
  void Pause(bool pause);
  void TapEffect();
  engine::Coroutine DropCoin();
  void F4ToWin();

  // A skin change: the old skin's judgement-line effect and background objects go; the selected
  // skin's background, effects and tile pools come.
  void RemoveSkinEffects() override;
  void ApplySelectedSkin() override;

  // The music source (the audio service's music).
  engine::AudioSource* Music() const;
  // The lane of an x position (anchor within 0.001), or -1.
  int LaneOf(float x) const;
  // The chart events still to spawn.
  size_t RemainingRhythms() const { return rhythms.size() - nextRhythm; }
  // The guiding hand is shown.
  bool GuideHandVisible() const;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class SliderClick;
  size_t nextRhythm = 0;  // index of the first event not yet spawned
  bool chartShifted_ = false;
  bool retrying_ = false;
  bool loadFailed_ = false;    // the retries gave up, or the chart cannot be played
  bool chartInvalid_ = false;  // the chart arrived but cannot be played
  float chartEndSeconds_ = 0;  // music time of the chart's last event
  int loadGeneration_ = 0;     // bumped by every refresh; loads of an older one are dropped
  engine::RoutineHandle loadRoutine_, retryRoutine_;
  engine::Tween reviveHide_;
  // Following the music's clock: the layer position and the music time when both last started
  // moving together, the correction applied on top of the scroll tween, and the music clock as the
  // play reads it (the sound card's clock, which moves in whole buffers, smoothed by frame time).
  // A song's first sync takes the layer's place from the scroll's start and the music's delay, so a
  // music start that falls a frame late is not kept as an offset.
  bool synced_ = false;
  bool songStartSync_ = false;
  float scrollStartY_ = 0;
  float syncLayerY_ = 0;
  float syncMusicTime_ = 0;
  float musicOffset_ = 0;
  double musicClock_ = 0;
  float scrollEndY_ = 0;
  std::shared_ptr<engine::Sprite> greyLife_;
  engine::RoutineHandle dropCoin_;
  bool scrollComplete_ = false;  // the scroll tween has reached the chart's end; the coin drop follows
  // The "level" events of the song's seats (pos[1..]), built when the song starts and sent as the
  // music passes each seat.
  std::array<Kovrin::KVItems, 5> seatRecords_;
  Kovrin::KVItems SeatRecord(size_t seat) const;
  std::mt19937 winRandom_{std::random_device{}()};

  // A music clock this far from the smoothed one is taken at once (a seek, a stalled device).
  static constexpr float kMaxMusicDrift = 0.05f;
  // The share of the music clock's difference the smoothed clock takes in each frame.
  static constexpr double kMusicClockFollow = 0.1;
  std::string ChartKey() const;
  void Resume();
  void StartScroll();
  void FollowMusicClock();
  void ReportLoadEnd();
  void SendLevel(const char* field, const std::string& value);
  void MoveGuideCircleTo(SliderClick* tile);
  void ShowGuideHand(const std::string& trigger);
  void HideGuideHand();
  engine::Coroutine DelayPlay();
  void OnScrollComplete();
  int FindEnd(size_t from, const char* key) const;
  void PrewarmPools();
};
