// The play view while a song runs: spawning, progress, misses and lives, the revive, pause, and the
// finish that leads to the settlement.
#include <algorithm>
#include <cmath>

#include "AdditionalFunctions/SdkHelper.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/AudioManager.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SliderClick.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/loop/time.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {
// kWon is used by the developer build's instant win alone.
[[maybe_unused]] constexpr const char* kWon = "胜利";
constexpr const char* kLost = "失败";

// With no manager instance this is false, so everything that depends on the mode falls back to the
// main mode.
bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

PianoGameMode Mode() { return IsHard() ? PianoGameMode::Hard : PianoGameMode::Main; }

// Rounds to `decimals` places, halves to even.
float RoundEven(float v, int decimals) {
  float k = std::pow(10.f, static_cast<float>(decimals));
  // With one decimal, 59.97 is scaled to 599.7, rounded to 600 and returned as 60.0. The tie rule
  // comes from nearbyint under the default rounding mode.
  return std::nearbyint(v * k) / k;
}
}  // namespace

// ---- per frame ----

void PianoGameView::Update() {
  const float dt = engine::Time::deltaTime();
  // Counted ahead of the StartPlay test, so level time also runs while the play itself is halted.
  if (startCountLevelTime) level_time += dt;
  if (!StartPlay) return;
  // The frame rate is measured over one window and then kept: frames are counted until at least
  // fpsByDeltatime seconds have passed, so 60 frames in 1.01 s give 59.4. A result of 1 or more
  // ends the measuring; a lower one lets the next window try again.
  if (realtimeFPS < 1) {
    ++frameCount;
    passedTime += dt;
    if (passedTime >= fpsByDeltatime) {
      realtimeFPS = RoundEven(static_cast<float>(frameCount) / passedTime, 1);
      frameCount = 0;
      passedTime = 0;
    }
  }
  engine::AudioSource* music = Music();
  const engine::AudioClip* clip = music ? music->clip().get() : nullptr;
  const float musicTime = music ? music->time() : 0.f;
  // posIdx is the next seat to report, and each report moves it on, so a seat is sent once. In a
  // 120 s song the seat 0.5 falls due at 60 s. At most one seat goes out per frame; if a jump
  // passes several, they follow in order on the next frames. The length test guards the division.
  if (posIdx < static_cast<int>(pos.size()) && clip && clip->length() > 0 &&
      musicTime / clip->length() >= pos[static_cast<size_t>(posIdx)]) {
    Kovrin::KVItems& record = seatRecords_[static_cast<size_t>(posIdx)];
    // Seat 0 has no record built in advance, so it is made here, as is any other seat whose slot
    // is empty.
    if (record.empty()) record = SeatRecord(static_cast<size_t>(posIdx));
    if (posIdx == 1) {
      float rate = realtimeFPS;
      // A song whose first quarter is shorter than the measuring window has no final rate yet, so
      // the frames counted so far are used, or 0 when no time has passed.
      if (rate < 1) rate = passedTime > 0 ? RoundEven(static_cast<float>(frameCount) / passedTime, 1) : 0.f;
      fps = static_cast<int>(std::nearbyint(rate));
      record.Set("level_fps", fps);
    }
    SdkHelper::Track("level", record);
    record = Kovrin::KVItems{};
    ++posIdx;
  }
  // One event a frame, up to initMinTime ahead of the music. An event the music has already left
  // behind (after a long frame) is spawned at once rather than holding back the rest of the chart.
  if (clip && nextRhythm < rhythms.size() && rhythms[nextRhythm].time / 1000.f - musicTime <= initMinTime) {
    CreatingSliders();
    // A chart denser than one event a frame would fall behind the scroll: events whose tiles reach
    // the view by the next frame are spawned now, however many.
    while (nextRhythm < rhythms.size() && DueInView(rhythms[nextRhythm], dt)) CreatingSliders();
  }
}

bool PianoGameView::DueInView(const Rhythm& rhythm, float dt) const {
  const engine::RectTransform* layer = sliderGroup.Get();
  if (!layer) return false;
  // A negative frame time counts as zero, so the margin below can't shrink the view.
  const float travel = min_speed * std::max(dt, 0.f);
  // An event sits at speed times time within the layer, and the layer's own y brings it into view
  // coordinates. At speed 600, an event at 4000 lies at 2400; with the layer at -740 that is 1660.
  // For height 1280, tile height 360 and a 1/60 s frame the limit is 1640 + 20 = 1660, so the tile
  // is just due; with the layer at -739 it would still wait.
  return min_speed * rhythm.time / 1000.f + layer->anchoredPosition().y <= height + sliderHeight + 2 * travel;
}

Kovrin::KVItems PianoGameView::SeatRecord(size_t seat) const {
  MusicInfo info = PianoGameManager::Instance ? PianoGameManager::Instance->NowMusicInfo() : MusicInfo{};
  Kovrin::KVItems items;
  items.Reserve(4);  // the first seat also carries "level_fps"
  items.Add("level_id", std::to_string(info.levelId));
  items.Add("level_name", info.musicName);
  // The seat must be a valid index into pos, as nothing checks it here.
  items.Add("level_seat", pos[seat]);
  return items;
}

int PianoGameView::FindEnd(size_t from, const char* key) const {
  // Takes the first match at or after `from`; the result indexes the whole chart, not the distance
  // from `from`.
  for (size_t i = from; i < rhythms.size(); ++i)
    if (rhythms[i].pressKey == key) return static_cast<int>(i);
  return -1;
}

void PianoGameView::CreatingSliders() {
  if (nextRhythm >= rhythms.size()) return;
  // The event is copied and the index advanced before anything else. The copy keeps `key` valid
  // when the erase below shifts the vector, and the advance means that every call consumes an
  // event, even one with an unknown key or without a factory, which is what lets the loop in
  // Update end.
  nowRhythm = rhythms[nextRhythm++];
  SliderManager* factory = SliderManager::Instance;
  if (!factory) return;
  const std::string& key = nowRhythm.pressKey;
  if (key == "light" || key == "Inslight") {
    factory->CreatingLight(nowRhythm, false);
  } else if (key == "heavy" || key == "SPheavy") {
    // A heavy event makes two tiles from the same event, told apart by the flag alone.
    factory->CreatingLight(nowRhythm, true);
    factory->CreatingLight(nowRhythm, false);
  } else if (key == "tag01" || key == "tag03") {
    bool twin = key == "tag03";
    // The search starts after the hold's own event, since nextRhythm has already moved on. A tag01
    // pairs with the next tag02, a tag03 with the next tag04.
    int end = FindEnd(nextRhythm, twin ? "tag04" : "tag02");
    float endTime = nowRhythm.time;
    if (end >= 0) {
      endTime = rhythms[static_cast<size_t>(end)].time;
      // The end event is removed so that it isn't visited later. It lies at or after nextRhythm,
      // so that index stays right: with tag01 at 4000, light at 4200 and tag02 at 4600, the hold
      // ends at 4600 and the light is still next.
      rhythms.erase(rhythms.begin() + end);
    } else if (nextRhythm < rhythms.size()) {
      // If the hold is the chart's last event, not even this applies, and endTime stays equal to
      // its start.
      endTime = rhythms[nextRhythm].time;  // no end of its own: the next event's time
    }
    factory->CreatingLong(nowRhythm, endTime, twin);
    if (twin) factory->CreatingLong(nowRhythm, endTime, false);
  } else if (key == "startHigh") {
    if_high = true;
  } else if (key == "endHigh") {
    if_high = false;
  }
}

// ---- misses and lives ----

void PianoGameView::Miss(float posy, const std::string& animationName) {
  // The scroll tween must go first, because the tweens below drive the same layer position.
  ani.Kill();
  if (AudioManager::inst) AudioManager::inst->PauseBackMusic();
  engine::RectTransform* layer = sliderGroup.Get();
  if (IfStopByNewplayer) {
    missAnim.Kill();
    if (layer) {
      // The callback runs half a second later, so it holds a reference that it can test instead of
      // a bare pointer to the view.
      engine::Ref<PianoGameView> self(this);
      missAnim = engine::TweenAnchorPosY(layer, decisionLinePosY + posy, 0.5f)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, animationName] {
                       PianoGameView* v = self.Get();
                       if (!v) return;
                       if (!animationName.empty()) v->ShowGuideHand(animationName);
                       v->if_continue = true;
                     });
    }
  } else if (posy < 999 && layer) {
    // A posy of 999 or more leaves the layer where it stopped.
    engine::TweenAnchorPosY(layer, decisionLinePosY + posy, 0.1f).SetEase(engine::Ease::Linear);
  }
  if_miss = true;
  if (::EnergyPanel* energy = EnergyPanel.Get()) energy->Stop();
}

void PianoGameView::LoseLife() {
  if (IsHard()) {
    if (::EnergyPanel* energy = EnergyPanel.Get()) energy->Miss();
    return;
  }
  if (life <= 0) return;
  // Decremented first so that the new count is the index of the icon to grey: going from 3 to 2
  // greys lifeItems[2].
  --life;
  if (static_cast<size_t>(life) < lifeItems.size())
    if (engine::Image* heart = lifeItems[static_cast<size_t>(life)].Get()) heart->set_sprite(greyLife_);
}

bool PianoGameView::ReviveCountDown(SliderClick* slider) {
  PianoGameManager* state = PianoGameManager::Instance;
  MusicInfo info = state ? state->NowMusicInfo() : MusicInfo{};
  // pos[posIdx] is the seat still ahead, so it exceeds 0.5 only once the half-way seat has been
  // reported: posIdx 2 gives 0.5 and is too early, posIdx 3 gives 0.75 and qualifies.
  bool pastHalf = posIdx >= static_cast<int>(pos.size()) || pos[static_cast<size_t>(posIdx)] > 0.5f;
  // Until level 102 is cleared, the offer comes at each call, whatever the progress and however
  // often it was shown.
  bool freeCase = info.levelId == 102 && !info.clear();
  if ((!has_shown_revive && pastHalf) || freeCase) {
    if (freeCase) {
      SdkHelper::Track("level", {std::string("level_name"), info.musicName, std::string("level_id"),
                                 std::to_string(info.levelId), std::string("level_status"), std::string(kLost)});
      // Must come before the flag is set below, so that the hand appears with the first offer
      // only. Without a tile the light trigger is used.
      if (!has_shown_revive) ShowGuideHand(slider && slider->IsHold() ? "LongSlider" : "LightSlider");
    }
    has_shown_revive = true;
    if (engine::GameObject* offer = misspanel.Get()) {
      offer->SetActive(true);
      PlayNeighbours::MissPanelCountDown(offer, slider ? slider->rectTransform() : nullptr);
    }
    // True tells the caller that an offer is pending; false means that the settlement has been
    // opened instead.
    return true;
  }
  PlayNeighbours::OpenSettlement(Mode(), kLost);
  return false;
}

void PianoGameView::Continue() {
  missAnim.Kill();
  if (engine::GameObject* offer = misspanel.Get()) offer->SetActive(false);
  // This only permits going on. The scroll and the music stay stopped here, and if_miss stays set
  // until ClickToRevive or Resume clears it.
  if_continue = true;
  if (!if_miss) return;
  if (engine::GameObject* grace = RevivePanel.Get()) grace->SetActive(true);
  if (IsHard()) return;
  life = 3;
  for (auto& icon : lifeItems)
    if (engine::Image* heart = icon.Get()) heart->set_sprite(lifeSprite);
}

void PianoGameView::ClickToRevive(float startTime) {
  if_continue = false;
  if_miss = false;
  if (IfStopByNewplayer || GuideHandVisible()) HideGuideHand();
  if (engine::RectTransform* circle = circleTransform.Get()) circle->gameObject()->SetActive(false);
  // A miss near the song's start can give a negative start time, which is raised to zero.
  OnPlaying(std::max(0.f, startTime));
}

void PianoGameView::Resume() {
  if_miss = false;
  engine::AudioSource* music = Music();
  if (music) music->set_pitch(1);
  // In guided play the music goes back by the time the scroll needs for one tile width: 180 at
  // speed 600 is 0.3 s. The zero-speed test avoids a division by zero.
  float back = IfStopByNewplayer ? (min_speed > 0 ? sliderWidth / min_speed : 0.f) : backtime;
  if (AudioManager::inst) {
    // The rollback comes before the music continues, so that play picks up from the earlier point.
    AudioManager::inst->RollBackMusic(back);
    AudioManager::inst->ContinueBackMusic();
  }
  if (!IsHard() && !IfStopByNewplayer) {
    // An earlier timer is dropped first, or it could hide the marker of a newer revive before its
    // three seconds are over.
    reviveHide_.Kill();
    engine::Ref<PianoGameView> self(this);
    reviveHide_ = engine::DelayedCall(3.f, [self] {
      if (PianoGameView* v = self.Get())
        if (engine::GameObject* grace = v->RevivePanel.Get()) grace->SetActive(false);
    });
  }
  StartScroll();
  if (IsHard())
    if (::EnergyPanel* energy = EnergyPanel.Get()) energy->StartGame();
  // Cleared only now because the rollback length and the marker's timer above both depend on it.
  IfStopByNewplayer = false;
  StartPlay = true;
}

void PianoGameView::Pause(bool pause) {
  if (pause) {
    // Only the scroll and the hard mode's energy are halted here; the music and StartPlay are left
    // as they are.
    ani.Pause();
    if (IsHard())
      if (::EnergyPanel* energy = EnergyPanel.Get()) energy->Stop();
  } else {
    ani.Play();
    if (IsHard())
      if (::EnergyPanel* energy = EnergyPanel.Get()) energy->StartGame();
  }
}

// ---- guidance ----

void PianoGameView::MoveGuideCircleTo(SliderClick* tile) {
  engine::RectTransform* circle = circleTransform.Get();
  if (!circle || !tile) return;
  circle->gameObject()->SetActive(true);
  circle->set_position(tile->transform()->position());
  engine::Vector3 p = circle->localPosition();
  // The x comes from the tile, the y from the judgement line. Subtracting half the height turns a
  // height above the bottom edge into one relative to the centre: 300 in a view of 1280 becomes
  // -340.
  circle->set_localPosition({p.x, decisionLinePosY - 0.5f * height, p.z});
}

void PianoGameView::ShowGuideHand(const std::string& trigger) {
  engine::Animator* hand = newPlayerLeading.Get();
  if (!hand) return;
  hand->gameObject()->SetActive(true);
  if (!trigger.empty()) hand->SetTrigger(trigger);
}

void PianoGameView::HideGuideHand() {
  if (engine::Animator* hand = newPlayerLeading.Get()) {
    if (hand->isActiveAndEnabled()) hand->SetTrigger("Reset");
    hand->gameObject()->SetActive(false);
  }
}

// ---- hits ----

void PianoGameView::TapEffect() {
  // The previous run is ended first, so that quick taps don't leave two sequences driving the same
  // decorations.
  tapEffect.Kill(true);
  engine::Image* left = leftDeco.Get();
  engine::Image* right = rightDeco.Get();
  if (!left || !right) return;
  tapEffect = engine::NewSequence();
  // Both sides run in step: fade in and stretch from 0 to 0.2 s, fade out until 0.4 s, then shrink
  // to 0.3 in 0.01 s, when they are already invisible.
  tapEffect.Append(engine::TweenFade(left, 1, 0.2f))
      .Append(engine::TweenFade(left, 0, 0.2f))
      .Insert(0, engine::TweenFade(right, 1, 0.2f))
      .Insert(0.2f, engine::TweenFade(right, 0, 0.2f))
      .Insert(0, engine::TweenScaleY(left->transform(), 1, 0.2f))
      .Insert(0, engine::TweenScaleY(right->transform(), 1, 0.2f))
      .Insert(0.4f, engine::TweenScaleY(left->transform(), 0.3f, 0.01f))
      .Insert(0.4f, engine::TweenScaleY(right->transform(), 0.3f, 0.01f))
      .SetTarget(gameObject());
}

// ---- finish ----

void PianoGameView::OnScrollComplete() {
  if (engine::Image* stop = Stopbtn.Get()) stop->gameObject()->SetActive(false);
  if (::EnergyPanel* energy = EnergyPanel.Get()) energy->Stop();
  if (PianoGameManager* state = PianoGameManager::Instance) state->NightEffectSwitch(false);
  // The drop started with the song resumes on its own while the music plays; otherwise it starts here.
  bool waiting = !scrollComplete_ && dropCoin_.IsRunning();
  // Set after `waiting` is read, since that test needs the old value; setting it also releases the
  // first loop of DropCoin.
  scrollComplete_ = true;
  engine::AudioSource* music = Music();
  if (waiting && music && music->isPlaying()) return;
  if (waiting) StopCoroutine(dropCoin_);
  dropCoin_ = StartCoroutine(DropCoin());
}

engine::Coroutine PianoGameView::DropCoin() {
  while (!scrollComplete_) co_await engine::NextFrame{};
  // A missing music source ends the wait just as a finished song does.
  while (engine::AudioSource* music = Music()) {
    if (!music->isPlaying()) break;
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.1f};
  if (::StarLinePanel* bar = StarLinePanel.Get()) {
    if (engine::Animator* a = bar->evaluationAnimator.Get()) a->set_enabled(false);
    if (engine::GameObject* e = bar->evaluation.Get()) e->transform()->set_localScale({0, 0, 0});
  }
  if (engine::SkeletonGraphic* done = accomplished.Get()) {
    done->gameObject()->SetActive(true);
    if (engine::AnimationState* state = done->state()) {
      done->timeScale = 1;
      auto entry = state->SetAnimation(0, "结算衔接01", false);
      // The completion callback can outlive the graphic, so it tests a reference before starting
      // the second part at 1.5 speed.
      engine::Ref<engine::SkeletonGraphic> ref(done);
      if (entry)
        entry->Complete.Add([ref](engine::TrackEntry&) {
          if (engine::SkeletonGraphic* g = ref.Get(); g && g->state()) {
            g->timeScale = 1.5f;
            g->state()->SetAnimation(0, "结算衔接02", false);
          }
        });
    }
  }
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::结算过渡动效, 1);
  // From here on F4ToWin does nothing, so the instant win can't open a second settlement during
  // the wait below.
  if_success = true;
  co_await engine::WaitForSeconds{1.4f};
  SdkHelper::HideBanner();
  SendLevel("level_seat", "reward_end");
  if (PianoGameManager* state = PianoGameManager::Instance) state->ShowCoin();
}

void PianoGameView::F4ToWin() {
#ifdef QUILL_DEV_BUILD
  if (if_success) return;
  StartPlay = false;
  if_success = true;
  PlayNeighbours::CompletePrepareStart();
  ani.Kill();
  if (::EnergyPanel* energy = EnergyPanel.Get()) energy->Stop();
  if (engine::CanvasGroup* ui = InGameUI.Get()) ui->alpha = 0;
  if (::StarLinePanel* bar = StarLinePanel.Get()) {
    bar->AddCoin(0);
    // A score already earned is kept; only a zero score is replaced, by a value from 700 to 799.
    if (bar->point == 0) bar->point = 700 + static_cast<int>(std::uniform_int_distribution<int>(0, 99)(winRandom_));
    bar->starCount = 3;
    // These are integer divisions: a maximum of 501 gives 100 for each of the three counts.
    bar->perfectCount = (bar->max_total_point - 1) / 5;
    bar->perfectcombo = bar->max_total_point / 5;
    bar->missCount = bar->max_total_point / 5;
    bar->coin = 20;
  }
  engine::Vector3 at = coincount ? coincount->position() : engine::Vector3{};
  if (ViewCoinFlyEffect* fly = coinFlyEffect.Get())
    PianoGameManager::infos = fly->ShowStepOne(at, 8, nullptr, false, false);
  if (AudioManager::inst) AudioManager::inst->PauseBackMusic();
  // A start still waiting in this routine must not go ahead once the settlement opens.
  StopCoroutine(delayPlay);
  if (engine::RectTransform* counter = coincount.Get(); counter && counter->parent() && counter->parent()->IsRect()) {
    // The cast relies on the IsRect test above; the parent then moves to x 0 and keeps its y.
    auto* p = static_cast<engine::RectTransform*>(counter->parent());
    p->set_anchoredPosition({0, p->anchoredPosition().y});
  }
  PlayNeighbours::OpenSettlement(Mode(), kWon);
#endif
}
