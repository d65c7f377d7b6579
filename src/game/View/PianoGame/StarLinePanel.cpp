/*
 * Turns each judged hit into points, a bar position, lit stars, a judgement display and combo
 * rewards. OnInit loads the sprites and then calls OnRefresh, which zeroes the state of a play,
 * including max_total_point, so the maximum has to be set after a refresh before the bar can move.
 * A judged hit enters through AddPoint, which passes the judgement to EffectChange and the new
 * total to MoveLine; held notes go through AddLongPoint and skip the judgement. lastStr carries
 * the previous judgement between hits and decides which images and counters have to change.
 */
#include "View/PianoGame/StarLinePanel.h"

#include <cstdio>

#include "Base/AssetManager.h"
#include "Config/EnergyEventConfig.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SkinArt.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

StarLinePanel* StarLinePanel::Instance = nullptr;
engine::Ref<engine::GameObject> StarLinePanel::perfectEffect;
std::shared_ptr<engine::Sprite> StarLinePanel::perfect, StarLinePanel::great, StarLinePanel::good, StarLinePanel::miss;

namespace {
constexpr const char* kJudgementState = "Show";

bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Restarts a display's animation: its animator from the start, and the pop of its object.
void Restart(engine::Animator* animator, engine::Transform* target) {
  // Play runs only on an active, enabled animator, so EffectChange enables the judgement animator
  // before it calls this.
  if (animator && animator->isActiveAndEnabled()) animator->Play(kJudgementState, 0, 0);
  if (!target) return;
  // Tweens still running on the target are dropped first; otherwise an older one would go on
  // writing the scale while the new pop shrinks it from 1.3 to 1.
  engine::KillTweensOf(target, false);
  target->set_localScale({1.3f, 1.3f, 1});
  engine::TweenScale(target, 1.f, 0.12f).SetTarget(target);
}

EnergyPanel* Energy() {
  PianoGameView* view = PianoGameView::Instance;
  return view ? view->EnergyPanel.Get() : nullptr;
}

// The config holds hundredths: an energy_restore of 250 gives 2.5. A missing row gives 0, so the
// reward adds nothing.
float Restore(int eventId) {
  const EnergyEventConfig* row = EnergyEventConfig::GetConfig(eventId);
  return row ? static_cast<float>(row->energy_restore) / 100.f : 0.f;
}
}  // namespace

// The sprites must be loaded before the closing OnRefresh, because that call puts starOff_ on the
// star marks.
void StarLinePanel::OnInit() {
  Instance = this;
  perfectEffect = engine::GameObject::Find("PerfectEffect");
  if (engine::GameObject* e = evaluation.Get()) {
    evaluationAnimator = e->GetComponent<engine::Animator>();
    evaluationImg = e->GetComponentInChildren<engine::Image>(true);
  }
  perfect = AssetManager::LoadSpriteResourcesByAtlas("InGame/PERFECT");
  great = AssetManager::LoadSpriteResourcesByAtlas("InGame/GREAT");
  good = AssetManager::LoadSpriteResourcesByAtlas("InGame/GOOD");
  miss = AssetManager::LoadSpriteResourcesByAtlas("InGame/MISS");
  boosterPerfect_ = AssetManager::LoadSpriteResourcesByAtlas("InGame/PERFECT道具");
  starOn_ = AssetManager::LoadSpriteResourcesByAtlas("Settlement/星星_有色");
  starOff_ = AssetManager::LoadSpriteResourcesByAtlas("Settlement/星星_无色");
  OnRefresh();
}

void StarLinePanel::OnDestroy() {
  // Clears the pointer only if it still names this panel, so a newer panel that has already
  // registered itself is kept.
  if (Instance == this) Instance = nullptr;
}

void StarLinePanel::OnRefresh() {
  max_total_point = 0;
  if (engine::RectTransform* bar = lineRt.Get()) {
    float x = PlayNeighbours::GetFeatureUnlock("game_pause") ? 35.f : 15.f;
    bar->set_anchoredPosition({x, bar->anchoredPosition().y});
  }
  point = 0;
  coin = 0;
  SetPerfectCombo(0);
  combo = 0;
  starCount = 0;
  perfectCount = greatCount = goodCount = missCount = 0;
  ShowPoints();
  // With the animator off and the scale at zero the judgement stays hidden until the first hit,
  // when EffectChange turns the animator on again.
  if (engine::Animator* a = evaluationAnimator.Get()) a->set_enabled(false);
  if (engine::GameObject* e = evaluation.Get()) e->transform()->set_localScale({0, 0, 0});
  if (engine::GameObject* pe = perfectEffect.Get()) pe->SetActive(false);
  if (engine::RectTransform* mp = movingpoint.Get()) mp->set_anchoredPosition({0, mp->anchoredPosition().y});
  for (auto& star : starImgs)
    if (engine::Image* s = star.Get()) s->set_sprite(starOff_);
  lastStr.clear();
  MoveLine(0);
}

// Places the moving point and the fill at value's share of the bar width, then lights the stars
// reached. With a maximum of 2000 and a bar 600 wide, 500 points give 150. Zero needs no maximum,
// which lets OnRefresh reset the bar right after clearing it.
void StarLinePanel::MoveLine(int value) {
  engine::RectTransform* bar = lineRt.Get();
  if (!bar) return;
  float full = bar->rect().width;
  float a = 0;
  if (value != 0) {
    if (max_total_point <= 0) return;  // no maximum: the bar never moves
    // Both operands are cast because an integer division would give 0 for every value below the
    // maximum.
    a = static_cast<float>(value) / static_cast<float>(max_total_point) * full;
  }
  if (a > full) return;
  if (engine::RectTransform* mp = movingpoint.Get()) {
    mp->set_anchoredPosition({a, mp->anchoredPosition().y});
    // starCount is both the number of lit stars and the index of the next one. The loop stops at
    // the first star not reached, so starImgs must be ordered along the bar; one large jump can
    // light several. A lower value later does not unlight any, only OnRefresh does.
    while (starCount < static_cast<int>(starImgs.size())) {
      engine::Image* star = starImgs[static_cast<size_t>(starCount)].Get();
      if (!star || mp->localPosition().x < star->transform()->localPosition().x) break;
      star->set_sprite(starOn_);
      if (engine::Transform* t = star->transform()) {
        engine::KillTweensOf(t, true);
        t->set_localScale({1.6f, 1.6f, 1});
        engine::TweenScale(t, 1.f, 0.25f).SetEase(engine::Ease::OutBack).SetTarget(t);
      }
      ++starCount;
    }
  }
  if (engine::RectTransform* fill = line.Get()) fill->set_sizeDelta({a, fill->sizeDelta().y});
}

void StarLinePanel::ShowPoints() {
  std::snprintf(buf_, sizeof buf_, "%d", point);
  if (engine::Text* t = text.Get()) t->set_text(buf_);
}

void StarLinePanel::SetJudgementImage(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* img = evaluationImg.Get()) {
    img->set_sprite(sprite);
    img->SetNativeSize();
  }
  if (engine::Text* word = evaluationWord.Get()) {
    // The word is found by comparing sprite pointers with the shared ones. The booster sprite
    // matches none of them and so falls through to PERFECT.
    const char* w = sprite == great ? "GREAT" : sprite == good ? "GOOD" : sprite == miss ? "MISS" : "PERFECT";
    word->set_text(w);
  }
}

void StarLinePanel::AddPoint(int p, const std::string& str, bool useBooster) {
  EffectChange(str, useBooster);
  point += p;
  MoveLine(point);
  ShowPoints();
}

// Handles "perfect", "great", "good" and "miss"; another string changes no counter and no image.
// Each branch compares with lastStr before overwriting it, and that order matters, since the old
// value tells whether the perfect effect is still showing.
void StarLinePanel::EffectChange(const std::string& str, bool useBooster) {
  engine::Animator* evalAnim = evaluationAnimator.Get();
  if (evalAnim && !evalAnim->enabled()) evalAnim->set_enabled(true);
  engine::Transform* evalT = evaluation ? evaluation->transform() : nullptr;
  engine::Transform* comboT = ComboText ? ComboText->transform() : nullptr;
  engine::GameObject* pe = perfectEffect.Get();
  if (str == "perfect") {
    // lastStr becomes "perfect_booster" after a boosted hit, so a plain perfect following it
    // differs and restores the normal image. The second test catches the opposite case, a boosted
    // hit after a plain one.
    bool change = str != lastStr || (useBooster && !Contains(lastStr, "booster"));
    if (change) {
      SetJudgementImage(useBooster ? boosterPerfect_ : perfect);
      if (pe)
        if (auto* a = pe->GetComponent<engine::Animator>()) a->SetTrigger(useBooster ? "Booster" : "Normal");
    }
    lastStr = useBooster ? "perfect_booster" : "perfect";
    SetPerfectCombo(perfectcombo + 1);
    ++combo;
    ++perfectCount;
    ShowCombo();
    // The streak was raised just above, so 1 means its first hit, which has to activate the effect
    // and the combo text. Later hits only replay the animations.
    if (perfectcombo > 1) {
      Restart(evalAnim, evalT);
      Restart(animator.Get(), comboT);
      if (pe)
        if (auto* a = pe->GetComponent<engine::Animator>()) a->Play(kJudgementState, 0, 0.2f);
    } else if (perfectcombo == 1) {
      if (pe) pe->SetActive(true);
      if (ComboText) ComboText->gameObject()->SetActive(true);
      Restart(evalAnim, evalT);
      Restart(animator.Get(), comboT);
    }
    for (auto& ps : lineEffects)
      if (engine::ParticleSystem* p = ps.Get()) p->Play();
  } else if (str == "great" || str == "good") {
    // A repeat of the same judgement skips this, since the first one already set the image and
    // zeroed the perfect streak. combo keeps rising here: unlike perfectcombo, only a miss resets
    // it.
    if (str != lastStr) {
      SetJudgementImage(str == "great" ? great : good);
      SetPerfectCombo(0);
    }
    if (Contains(lastStr, "perfect") && pe) pe->SetActive(false);
    lastStr = str;
    ++combo;
    Restart(evalAnim, evalT);
    Restart(animator.Get(), comboT);
    if (str == "great")
      ++greatCount;
    else
      ++goodCount;
  } else if (str == "miss") {
    if (lastStr != "miss") {
      SetJudgementImage(miss);
      SetPerfectCombo(0);
      combo = 0;
    }
    if (Contains(lastStr, "perfect") && pe) pe->SetActive(false);
    lastStr = "miss";
    if (ComboText) ComboText->gameObject()->SetActive(false);
    Restart(evalAnim, evalT);
    ++missCount;
  }
}

void StarLinePanel::ShowCombo() {
  std::snprintf(buf_, sizeof buf_, "X%d", perfectcombo);
  if (engine::Text* t = ComboText.Get()) t->set_text(buf_);
}

void StarLinePanel::AddLongPoint(int p) {
  point += p;
  MoveLine(point);
  ShowPoints();
  tw3.Kill(true);
  if (engine::Text* t = text.Get()) tw3 = engine::TweenScale(t->transform(), 1.12f, 0.1f);
}

void StarLinePanel::EndLongPoint() {
  tw3.Kill(false);
  if (engine::Text* t = text.Get()) engine::TweenScale(t->transform(), 1.f, 0.1f);
}

void StarLinePanel::AddCoin(int c) {
  coin += c;
  coinTweener.Kill(true);
  // The coin text is looked up on first use, under the parent of the view's coin counter, and then
  // kept. Until it is found the coins are still counted, just not shown.
  if (!coinText)
    if (PianoGameView* view = PianoGameView::Instance)
      if (engine::RectTransform* counter = view->coincount.Get(); counter && counter->parent())
        coinText = counter->parent()->gameObject()->GetComponentInChildren<engine::Text>(true);
  engine::Text* t = coinText.Get();
  if (!t) return;
  // The callback runs after the 0.2 second pop, when the panel may be gone, so it holds a Ref and
  // checks it. It reads coin at that moment, so the text shows the current total.
  engine::Ref<StarLinePanel> self(this);
  coinTweener = engine::NewSequence();
  coinTweener.Append(engine::TweenScale(t->transform(), 1.2f, 0.1f))
      .Append(engine::TweenScale(t->transform(), 1.f, 0.1f))
      .SetTarget(t->transform())
      .OnComplete([self] {
        StarLinePanel* s = self.Get();
        if (!s || !s->coinText) return;
        char b[16];
        std::snprintf(b, sizeof b, "%d", s->coin);
        s->coinText->set_text(b);
      });
}

// Stores the streak and, in hard mode, pays energy at exactly 30, 60 and 120. The tests are for
// equality, so each reward comes once per streak as EffectChange counts up by one; a reset to 0
// pays nothing.
void StarLinePanel::SetPerfectCombo(int value) {
  perfectcombo = value;
  if (!IsHard()) return;
  EnergyPanel* energy = Energy();
  if (!energy) return;
  if (value == 30) {
    energy->AddEnergy(Restore(101));
  } else if (value == 60) {
    energy->AddEnergy(Restore(102));
    energy->Stop();
    const EnergyEventConfig* row = EnergyEventConfig::GetConfig(102);
    float pause = row ? static_cast<float>(row->energy_lossstopping) : 0.f;
    // Cancels a resume left from an earlier streak, which could otherwise end the new pause too
    // soon. The delayed call looks the energy panel up again because the view may have closed by
    // then.
    energyDelay_.Kill();
    energyDelay_ = engine::DelayedCall(pause, [] {
      if (EnergyPanel* e = Energy()) {
        e->stopByItem3 = false;
        e->StartGame();
      }
    });
  } else if (value == 120) {
    energy->AddEnergy(Restore(103));
    energy->Stop();
  }
}

// Replaces the total instead of adding to it and leaves judgements and combos alone.
void StarLinePanel::SetPoint(int newPoint) {
  point = newPoint;
  MoveLine(point);
  ShowPoints();
}
