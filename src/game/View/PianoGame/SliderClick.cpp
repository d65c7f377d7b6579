/*
 * Runs one pooled tile of the play field, tap or hold, from set-up to recycling. InitSlider resets
 * the tile, SetVisible enters it in its lane, and Update then follows its position, fills a
 * pressed hold and detects a miss. Touches arrive directly or through TriggerClick and end in
 * HandleSliderClick, which judges the distance to the line, passes points to StarLinePanel and
 * starts the pressed look. The flags clicked, press, ifmiss and is_miss_prefab are shared by these
 * paths and keep a tile from being judged or missed twice. Since tiles are reused, state changed
 * during play must be restored before the next use.
 */
#include "View/PianoGame/SliderClick.h"

#include <cmath>
#include <cstdio>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AssetManager.h"
#include "Base/ObjectPool.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "View/PianoGame/ControlByKeyboard.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/LabelGradient.h"
#include "View/PianoGame/NightEffect.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/Spinner.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/haptics.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr float kTimeShift = 2180.f;
constexpr float kHoldStep = 0.1f;  // a held hold earns 1 point per 0.1 s

bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

// Accepts null, so callers can pass optional parts of a template without testing them.
void SetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->set_color(c);
}

void SetActive(const engine::Ref<engine::RectTransform>& rt, bool on) {
  if (rt) rt->gameObject()->SetActive(on);
}
}  // namespace

// ---- judgement tables ----

SliderClick::Judgement SliderClick::JudgeTap(float d, float sliderHeight, int bonus, bool boosterPerfect) {
  // Distances are fractions of the tile height. For a height of 320, perfect reaches to 160 and
  // great to 240; anything farther is good. The booster is tested after the plain perfect, so
  // boosterUsed is set just when it really changed the result.
  if (d <= 0.5f * sliderHeight) return {"perfect", 10 + bonus, false};
  if (boosterPerfect) return {"perfect", 10 + bonus, true};
  if (d <= 0.75f * sliderHeight) return {"great", 8 + bonus, false};
  return {"good", 5 + bonus, false};
}

// The head of a hold is judged more loosely than a tap and also by c, the offset of the touch
// along the hold. With width 180 and height 320, perfect needs d up to 240 and c within 135 either
// way; great reaches to 560. The points are lower because holding adds more.
SliderClick::Judgement SliderClick::JudgeHoldHead(float d, float c, float sliderWidth, float sliderHeight, int bonus,
                                                  bool boosterPerfect) {
  if (d <= 0.75f * sliderHeight && std::fabs(c) <= 0.75f * sliderWidth) return {"perfect", 5 + bonus, false};
  if (boosterPerfect) return {"perfect", 5 + bonus, true};
  if (d <= 1.75f * sliderHeight) return {"great", 3 + bonus, false};
  return {"good", 1 + bonus, false};
}

// ---- set-up ----

void SliderClick::InitOnce() {
  // Pooled tiles pass here on each reuse; without this guard they would add another listener every
  // time.
  if (init) return;
  init = true;
  rt = rectTransform();
  // Read once per instance, and SetSize does not refresh it. The fill, the touch area and the
  // recycling limit in Update all depend on it.
  rectHeight = rt->rect().height;
  engine::Ref<SliderClick> self(this);
  EventManager::AddListener(
      "RefreshPianoGameView",
      [self](ArgPtr a) {
        // The listener may outlive the tile's use, so it goes through the Ref and does nothing
        // when that gives null.
        if (SliderClick* s = self.Get()) s->Recycle(a);
      },
      gameObject());
  if (!text)
    if (engine::Transform* t = transform()->Find("Text")) text = t->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* deco = transform()->Find("starDeco"); deco && deco->IsRect())
    starDeco = static_cast<engine::RectTransform*>(deco);
  clickTweens_.resize(clickImgs.size());
}

void SliderClick::InitSlider(const std::string& typeName, float time) {
  InitOnce();
  if (!parentRT && transform()->parent() && transform()->parent()->IsRect())
    parentRT = static_cast<engine::RectTransform*>(transform()->parent());
  // Converts milliseconds to seconds after taking off the shift: a time of 5180 gives 3.0.
  // ClickToRevive later receives this value.
  startTime = (time - kTimeShift) / 1000.f;
  if (engine::Image* face = selfImage.Get()) face->set_color(engine::Color::white());
  type = typeName;
  is_miss_prefab = false;
  ifmiss = false;
  clicked = false;
  if (engine::Image* m = missImage.Get()) m->set_enabled(false);
  if (engine::Text* t = text.Get()) t->set_color({1, 1, 1, 0});

  // Spreads the special tiles still to be given out. While fewer remain than totalTiles, a tile
  // has a 30 percent chance; once the remainder is as large, the tile is made special without a
  // draw, so that the rest can still be placed. Zero means none are left.
  if (SliderManager* f = SliderManager::Instance; f && f->totalSpecialTiles != 0) {
    if (f->totalSpecialTiles < f->totalTiles) {
      if (std::uniform_real_distribution<float>(0.f, 1.f)(f->random) <= 0.3f) {
        specialTile = true;
        --f->totalSpecialTiles;
      }
    } else {
      specialTile = true;
      --f->totalSpecialTiles;
    }
  }

  PianoGameView* view = PianoGameView::Instance;
  float sW = view ? view->sliderWidth : 180.f;
  if (IsHold()) {
    addlength = 0;
    press = false;
    SetActive(effect, false);
    if (EffectMove && effect) effect->set_anchoredPosition({0, 0});
    if (engine::Image* look = clickedObj.Get()) look->set_enabled(false);
    if (engine::GameObject* fin = finishclickedObj.Get()) fin->SetActive(false);
    if (engine::RectTransform* deco = decoMove.Get()) {
      deco->gameObject()->SetActive(true);
      deco->set_anchoredPosition({deco->anchoredPosition().x, sW});
      deco->set_localEulerAngles({0, 0, 0});
      if (auto* spin = deco->gameObject()->GetComponent<Spinner>()) spin->set_enabled(false);
    }
    // A negative InitImageHeight stands for the default of half a tile width, so 90 for a width of
    // 180.
    if (engine::RectTransform* fill = img.Get())
      fill->set_sizeDelta({fill->sizeDelta().x, InitImageHeight < 0 ? 0.5f * sW : InitImageHeight});
    timepassed = 0;
    holdTick_ = 0;
    if (TriggerClick* area = triggerClick.Get()) area->SetSelfTriggerHeight(rectHeight);
    point = 0;
    if (engine::CanvasGroup* g = selfCanvasGroup.Get()) g->alpha = 1;
  } else {
    SetActive(effect, false);
    if (engine::Image* look = clickedObj.Get()) look->set_enabled(true);
    if (engine::Image* deco = lightdeco.Get()) deco->set_color(engine::Color::white());
    if (engine::CanvasGroup* deco2 = lightdeco2.Get()) deco2->alpha = 1;
  }
}

void SliderClick::SetVisible() {
  // Update moves nothing toward a miss or the pool before this is set.
  isVisible = true;
  // Lanes are kept for keyboard play alone. With touch the index stays -1, which turns
  // RemoveFromLane into a no-op.
  index = -1;
  PianoGameView* view = PianoGameView::Instance;
  if (!view || !ControlByKeyboard::Active()) return;
  index = view->LaneOf(transform()->localPosition().x);
  if (index >= 0) view->SlidersDictionary[static_cast<size_t>(index)].emplace_back(this);
}

void SliderClick::SetSize(float sizex, float sizey) {
  engine::RectTransform* r = rectTransform();
  if (sizey > 0) {
    r->set_sizeDelta({sizex, sizey});
  } else {
    // A hold passes no height, so its length is kept and the star is placed one tile width above
    // the bottom.
    r->set_sizeDelta({sizex, r->sizeDelta().y});
    if (engine::Transform* deco = transform()->Find("starDeco"); deco && deco->IsRect()) {
      auto* d = static_cast<engine::RectTransform*>(deco);
      d->set_anchoredPosition({d->anchoredPosition().x, sizex});
    }
  }
  if (engine::RectTransform* glow = effect.Get()) {
    // The glow scale is relative to a tile width of 180: a width of 270 gives 1.5.
    float s = sizex / 180.f;
    glow->set_localScale({s, s, s});
  }
}

// ---- per frame ----

void SliderClick::Update() {
  PianoGameView* view = PianoGameView::Instance;
  if (!view) return;
  const float sW = view->sliderWidth;
  // A miss anywhere on the field freezes the fill, as if_miss belongs to the view and not to this
  // tile.
  if (press && !view->if_miss) {
    timepassed += engine::Time::deltaTime();
    // The fill grows from the head start addlength, so it is full before longtimeuse has passed.
    // With rectHeight 800, longtimeuse 2 and addlength 270, it stands at 670 after 1 second and is
    // full after 1.325. A longtimeuse of zero fills it at once and avoids the division.
    height = longtimeuse > 0 ? timepassed / longtimeuse * rectHeight + addlength : rectHeight;
    if (height >= rectHeight) {
      EndLong();
      height = rectHeight;
      if (engine::GameObject* fin = finishclickedObj.Get()) fin->SetActive(true);
      SetActive(effect, false);
    }
    if (engine::RectTransform* fill = img.Get()) fill->set_sizeDelta({fill->sizeDelta().x, height});
    // The rider trails the top of the fill by 100. It waits until that puts it at its resting
    // height of one width, 280 for a width of 180, so it doesn't jump down at the press.
    if (engine::RectTransform* deco = decoMove.Get(); deco && height - 100 >= sW)
      deco->set_anchoredPosition({deco->anchoredPosition().x, height - 100});
    if (engine::RectTransform* glow = effect.Get()) {
      height = std::max(glow->anchoredPosition().y, height);
      if (EffectMove) glow->set_anchoredPosition({0, height - sW});
    }
  }
  // Tested again because EndLong may have cleared press just above; a finished hold must not earn
  // another step.
  if (press) StepHoldScore(view);
  if (!isVisible) return;
  engine::RectTransform* layer = parentRT.Get();
  // The tile keeps its place within the layer while the layer scrolls, so its height on the field
  // is the sum of both.
  calculatePos = transform()->localPosition().y + (layer ? layer->anchoredPosition().y : 0);
  if (!clicked) {
    PianoGameManager* state = PianoGameManager::Instance;
    bool teaching = state && state->NewPlayerModeOpen();
    // In the tutorial the game stops a tile one width below the line, before it counts as missed:
    // with the line at 300 and a width of 180, at 120. NewPlayerTeaching sets is_miss_prefab,
    // which keeps this from firing again.
    if (teaching && calculatePos <= view->decisionLinePosY - sW && !is_miss_prefab && !view->if_miss && !ifmiss) {
      NewPlayerTeaching();
    } else if (calculatePos <= 0) {
      // SliderMiss sets ifmiss, so the next pass lands here and closes the tile instead of
      // counting the miss once more.
      if (ifmiss)
        clicked = true;
      else
        SliderMiss();
    }
  }
  if (calculatePos <= -rectHeight) {
    isVisible = false;
    ObjectPool::Recycle(gameObject());
  }
}

void SliderClick::StepHoldScore(PianoGameView* view) {
  holdTick_ += engine::Time::deltaTime();
  if (holdTick_ < kHoldStep) return;
  holdTick_ = 0;  // the next step is counted from this frame on
  AddLongPoint();
  (void)view;
}

void SliderClick::AddLongPoint() {
  PianoGameView* view = PianoGameView::Instance;
  // A miss elsewhere also ends a held hold, at its next scoring step.
  if (view && view->if_miss) {
    EndLong();
    return;
  }
  if (!press) return;
  if (StarLinePanel* bar = StarLinePanel::Instance) bar->AddLongPoint(1);
  ++point;
}

// ---- judgement ----

void SliderClick::HandleSliderClick(const engine::PointerEventData* pointer) {
  // A tile is judged once. This also covers a hold, where both the tile and its touch area can
  // pass on a press.
  if (clicked) return;
  PianoGameView* view = PianoGameView::Instance;
  if (!view) return;
  // During a miss, presses are ignored except on the tile that caused it: once continuing is
  // allowed, pressing it revives the game and is then judged like a normal press.
  if (view->if_continue && is_miss_prefab) {
    view->ClickToRevive(startTime);
  } else if (view->if_miss) {
    return;
  }
  if (PianoGameManager* state = PianoGameManager::Instance) state->NightEffectSwitch(highlighteffect);
  const float sW = view->sliderWidth, sH = view->sliderHeight, L = view->decisionLinePosY;
  engine::RectTransform* layer = parentRT.Get();
  calculatePos = transform()->localPosition().y + (layer ? layer->anchoredPosition().y : 0);
  // The ideal point lies a quarter tile above the line. With the line at 300 and a height of 320
  // it is 380, so a tile at 500 has d = 120, a perfect tap.
  float d = std::fabs(calculatePos - L - 0.25f * sH);

  int b = 0;
  if (specialTile) {
    PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
    if (!boosters.usingItem4) boosters.UseItem(static_cast<int>(BoosterId::special_rhythm_point));
    // Tested again after UseItem, since the item may not have become active. In that case the tile
    // is played as an ordinary one, without the bonus of 10.
    if (boosters.usingItem4) {
      if (SliderManager::Instance) SliderManager::Instance->CreatingSpecialRhythm(this);
      b = 10;
    } else {
      specialTile = false;
    }
  }
  bool vibrate = PlayNeighbours::IsVibration();
  StarLinePanel* bar = StarLinePanel::Instance;
  if (IsHold()) {
    float c = 0;
    // A press without a pointer counts as hitting the origin of the hold, so c stays 0.
    if (pointer) c = transform()->InverseTransformPoint(engine::Vector3(pointer->position)).y;
    // Must use the same limits as JudgeHoldHead. It is worked out first so that no band_aid is
    // spent on a press that is perfect anyway; the tap branch does the same with its own limit.
    bool headPerfect = d <= 0.75f * sH && std::fabs(c) <= 0.75f * sW;
    bool booster = !headPerfect && TryBoosterPerfect();
    Judgement j = JudgeHoldHead(d, c, sW, sH, b, booster);
    if (bar) bar->AddPoint(j.points, j.result, j.boosterUsed);
    point += j.points;
    if (engine::Text* t = text.Get()) {
      const ColorGradient& g = specialTile ? specialGradient : kWhiteGradient;
      // Changes the colour but keeps the alpha, because the label of a hold is not shown until
      // EndLong.
      t->set_color({g.topLeft.r, g.topLeft.g, g.topLeft.b, t->color().a});
      if (auto* grad = t->gameObject()->GetComponent<LabelGradient>()) grad->Set(g);
    }
    // Gives the fill its head start, so that it already covers the finger. For a width of 180, a
    // touch 100 above the origin gives 460; one at or below it gives 270.
    addlength = c > 0 ? c + 2 * sW : 1.5f * sW;
    if (vibrate) engine::Haptics::ShortPulse();
    PointerDown();
  } else {
    clicked = true;
    if (vibrate) engine::Haptics::ShortPulse();
    bool booster = d > 0.5f * sH && TryBoosterPerfect();
    Judgement j = JudgeTap(d, sH, b, booster);
    if (bar) bar->AddPoint(j.points, j.result, j.boosterUsed);
    if (specialTile) SetLabel(j.points, 0, 1);
    PointerDown();
  }
  // Cleared last, because the bonus and the label colour above still read it.
  specialTile = false;
}

// Uses up a band_aid when it returns true, so call it just after the plain perfect test has
// failed.
bool SliderClick::TryBoosterPerfect() {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  int id = static_cast<int>(BoosterId::band_aid);
  if (!boosters.CanUseItem(id)) return false;
  boosters.UseItem(id);
  return true;
}

void SliderClick::SetLabel(int value, float alpha, float fadeTo) {
  engine::Text* t = text.Get();
  if (!t) return;
  std::snprintf(labelBuf_, sizeof labelBuf_, "+%d", value);
  t->set_text(labelBuf_);
  // The old fade is stopped first, or two tweens would set the same alpha. The new one starts from
  // the label's current alpha.
  labelTween_.Kill();
  labelTween_ = engine::TweenFade(t, fadeTo, 0.1f).SetEase(engine::Ease::Linear);
  (void)alpha;
}

void SliderClick::PointerDown() {
  PianoGameView* view = PianoGameView::Instance;
  if (IsHold()) {
    press = true;
    SetActive(effect, true);
    if (engine::Image* look = clickedObj.Get()) {
      look->set_enabled(true);
      if (rotatePressedLook)
        if (auto* spin = look->gameObject()->GetComponent<Spinner>()) spin->set_enabled(true);
    }
    // Keeps Update from treating the hold as missed when its origin passes zero while it is still
    // held.
    clicked = true;
    timepassed = 0;
    holdTick_ = 0;
    if (engine::RectTransform* deco = decoMove.Get())
      if (auto* spin = deco->gameObject()->GetComponent<Spinner>()) spin->set_enabled(true);
  } else {
    clicked = true;
    if (engine::Image* face = selfImage.Get()) face->set_color({1, 1, 1, 0.4f});
    SetActive(effect, true);
    if (engine::Image* look = clickedObj.Get()) look->set_enabled(false);
    SetAlpha(lightdeco.Get(), 0.4f);
    if (engine::CanvasGroup* deco2 = lightdeco2.Get()) deco2->alpha = 0.2f;
    clickTweens_.resize(clickImgs.size());
    for (size_t i = 0; i < clickImgs.size(); ++i) {
      engine::Image* flash = clickImgs[i].Get();
      if (!flash) continue;
      clickTweens_[i].Kill(true);
      engine::Sequence s = engine::NewSequence();
      s.Append(engine::TweenFade(flash, 1, 0.2f)).Append(engine::TweenFade(flash, 0, 0.2f)).SetTarget(flash);
      clickTweens_[i] = s;
    }
    // A tap leaves its lane at once; a hold stays in it until EndLong, so the lane still points to
    // it for the release.
    RemoveFromLane();
  }
  if (view) view->TapEffect();
  if (PianoGameManager* state = PianoGameManager::Instance)
    if (NightEffect* night = state->nightEffect.Get(); night && night->isActiveAndEnabled()) night->TapEffect();
}

// Closes a hold for its three endings: filled in Update, released early, or cut off by a miss.
// Callers check press first, and clearing it here keeps the points from being closed twice. The
// label shows the sum of head and steps: a perfect head of 5 and ten steps read "+15".
void SliderClick::EndLong() {
  press = false;
  if (engine::RectTransform* deco = decoMove.Get()) {
    if (auto* spin = deco->gameObject()->GetComponent<Spinner>()) spin->set_enabled(false);
    deco->gameObject()->SetActive(false);
  }
  if (StarLinePanel* bar = StarLinePanel::Instance) bar->EndLongPoint();
  SetActive(effect, false);
  SetLabel(point, 0, 0.8f);
  if (rotatePressedLook)
    if (engine::Image* look = clickedObj.Get())
      if (auto* spin = look->gameObject()->GetComponent<Spinner>()) spin->set_enabled(false);
  if (engine::CanvasGroup* g = selfCanvasGroup.Get()) g->alpha = alphaValueAfterClicked;
  RemoveFromLane();
}

void SliderClick::HandlePointerUp() {
  // After a complete hold Update has already cleared press, so the finger's release does nothing.
  if (!IsHold() || !press) return;
  // Letting go early resets the perfect combo, but the points earned so far stay.
  if (height < rectHeight)
    if (StarLinePanel* bar = StarLinePanel::Instance) bar->SetPerfectCombo(0);
  EndLong();
}

// ---- misses ----

void SliderClick::SliderMiss() {
  PianoGameView* view = PianoGameView::Instance;
  ifmiss = true;
  if (PlayNeighbours::IsVibration()) engine::Haptics::Failure();
  if (StarLinePanel* bar = StarLinePanel::Instance) bar->EffectChange("miss", false);
  if (!view) return;
  // While the revive panel is open, a passing tile costs no life.
  if (engine::GameObject* grace = view->RevivePanel.Get(); grace && grace->activeSelf()) return;
  view->LoseLife();
  // In hard mode the energy decides instead of the lives: with none left the round stops and the
  // revive countdown starts without a tile; otherwise play goes on through the energy panel.
  if (IsHard()) {
    EnergyPanel* energy = view->EnergyPanel.Get();
    if (!energy || energy->Energy() <= 0) {
      view->Miss(9999, "");
      view->has_shown_revive = true;
      view->ReviveCountDown(nullptr);
    } else {
      RemoveFromLane();
      energy->StartGame();
    }
    return;
  }
  if (view->life > 0) {
    RemoveFromLane();
    return;
  }
  // The last life is gone, so this tile becomes the one that HandleSliderClick accepts for
  // reviving.
  is_miss_prefab = true;
  if (view->if_miss) return;
  // The negated local y is the layer position at which this tile's calculatePos would be 0.
  view->Miss(-transform()->localPosition().y, "");
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::失败红色琴键, 1);
  view->MoveGuideCircleTo(this);
  Flash();
}

void SliderClick::Flash() {
  int skin = PlayNeighbours::SelectedSkinId();
  std::shared_ptr<engine::Sprite> missSprite = AssetManager::LoadSprite(SkinArt::MissSpritePath(skin));
  engine::Ref<SliderClick> self(this);
  missTween_.Kill();
  if (missSprite && missImage) {
    engine::Image* overlay = missImage.Get();
    overlay->set_sprite(missSprite);
    overlay->set_enabled(true);
    SetAlpha(overlay, 0);
    missTween_ = engine::TweenFade(overlay, 1, 0.2f)
                     .SetLoops(4, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self] {
                       if (SliderClick* s = self.Get()) {
                         if (engine::Image* m = s->missImage.Get()) m->set_enabled(false);
                         s->FlashEnded();
                       }
                     });
    return;
  }
  if (!IsHold()) {
    engine::Image* face = selfImage.Get();
    if (!face) {
      FlashEnded();
      return;
    }
    if (engine::Image* deco = lightdeco.Get())
      engine::TweenFade(deco, 0, 0.2f).SetLoops(4, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
    missTween_ = engine::TweenFade(face, 0, 0.2f)
                     .SetLoops(4, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self] {
                       if (SliderClick* s = self.Get()) s->FlashEnded();
                     });
    return;
  }
  engine::CanvasGroup* group = selfCanvasGroup.Get();
  if (!group) {
    FlashEnded();
    return;
  }
  missTween_ = engine::TweenFade(group, 0, 0.2f)
                   .SetLoops(4, engine::LoopType::Yoyo)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                     if (SliderClick* s = self.Get()) {
                       if (engine::CanvasGroup* g = s->selfCanvasGroup.Get()) g->alpha = 1;
                       s->FlashEnded();
                     }
                   });
}

void SliderClick::FlashEnded() {
  if (PianoGameView* view = PianoGameView::Instance) view->ReviveCountDown(this);
}

void SliderClick::NewPlayerTeaching() {
  PianoGameView* view = PianoGameView::Instance;
  if (!view) return;
  if (PianoGameManager* state = PianoGameManager::Instance) {
    MusicInfo info = state->NowMusicInfo();
    SdkHelper::Track("level", {std::string("level_name"), info.musicName, std::string("level_id"),
                               std::to_string(info.levelId), std::string("level_status"), std::string("失败")});
  }
  // Stops play without taking a life. As clicked and ifmiss are left alone, the learner can still
  // press this very tile.
  view->IfStopByNewplayer = true;
  is_miss_prefab = true;
  view->Miss(-transform()->localPosition().y, IsHold() ? "LongSlider" : "LightSlider");
  view->MoveGuideCircleTo(this);
}

void SliderClick::RemoveFromLane() {
  PianoGameView* view = PianoGameView::Instance;
  if (!view || index < 0 || index > 3) return;
  auto& lane = view->SlidersDictionary[static_cast<size_t>(index)];
  // Takes the front entry without searching, so tiles must leave a lane in the order SetVisible
  // added them, and a tile should be removed once.
  if (!lane.empty()) lane.erase(lane.begin());
}

void SliderClick::Recycle(ArgPtr) {
  isVisible = false;
  // The bonus effect is a pooled object of its own and goes back separately; the reference is then
  // dropped so that the next use of the tile doesn't touch it.
  if (engine::GameObject* bonus = booster104.Get()) ObjectPool::Recycle(bonus);
  booster104.Reset();
  specialTile = false;
  press = false;
  // A tile that is already inactive is skipped, so one that Update has returned is not recycled
  // again by the refresh event.
  if (gameObject()->activeSelf()) ObjectPool::Recycle(gameObject());
}

// Stops the miss blink, which would otherwise go on changing a tile that lies in the pool.
void SliderClick::OnDisable() { missTween_.Kill(); }

void SliderClick::OnPointerDown(engine::PointerEventData& e) { HandleSliderClick(&e); }
void SliderClick::OnPointerUp(engine::PointerEventData&) { HandlePointerUp(); }

// ---- touch area ----

void TriggerClick::Awake() {
  selfRT = rectTransform();
  // Climbs from the touch area to the nearest ancestor with a SliderClick, and stops at once if
  // the field is already set.
  for (engine::Transform* t = transform()->parent(); t && !_selfSliderClick; t = t->parent())
    _selfSliderClick = t->gameObject()->GetComponent<SliderClick>();
  if (PianoGameView* view = PianoGameView::Instance)
    if (engine::RectTransform* r = selfRT.Get()) r->set_sizeDelta({view->sliderWidth, r->sizeDelta().y});
}

void TriggerClick::SetSelfTriggerHeight(float rectHeight) {
  // The 300 matches the margin in the hold's template: a hold of 800 gets an area of 1100.
  if (engine::RectTransform* r = selfRT.Get()) r->set_sizeDelta({r->sizeDelta().x, rectHeight + 300});
}

void TriggerClick::OnPointerDown(engine::PointerEventData& e) {
  // Passes the event on unchanged, so a touch in the margin is judged by its real position, just
  // like one on the tile.
  if (SliderClick* s = _selfSliderClick.Get()) s->HandleSliderClick(&e);
}

void TriggerClick::OnPointerUp(engine::PointerEventData&) {
  if (SliderClick* s = _selfSliderClick.Get()) s->HandlePointerUp();
}
