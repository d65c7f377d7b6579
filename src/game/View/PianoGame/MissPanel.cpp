/*
 * Runs the revive offer from its appearance to one of two ends: Continue on the play view, or the
 * settlement opened as lost. OnEnable chooses the free or the paid form, and StartCountDown runs
 * the ring, whose completion is TimeOut. A press pauses the ring, fades the touched half and then
 * goes to DiamondPayment or Advert, which continue the song, lose it or resume the ring. The steps
 * share free_ (fixed for one showing), pressing_ (blocks a second press) and OpenShop (switches
 * the layout to advert only).
 */
#include "View/PianoGame/MissPanel.h"

#include <memory>
#include <string>

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/WordConfig.h"
#include "Extend/ImageExtensions.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Runtime/Sdk/KVItems.h"
#include "View/Main/BalanceViewArg.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SettlementMassage.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

using Kovrin::SdkValue;

MissPanel* MissPanel::Instance = nullptr;

namespace {

template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetAlpha(engine::Image* image, float a) {
  if (!image) return;
  engine::Color c = image->color();
  image->set_color({c.r, c.g, c.b, a});
}

void SetHeight(engine::RectTransform* rt, float h) {
  if (rt) rt->set_sizeDelta({rt->sizeDelta().x, h});
}

void SetY(engine::GameObject* go, float y) {
  if (!go) return;
  engine::RectTransform* r = go->rectTransform();
  r->set_anchoredPosition({r->anchoredPosition().x, y});
}

PianoGameMode Mode() {
  return PianoGameManager::Instance ? PianoGameManager::Instance->PianoGameMode : PianoGameMode::Main;
}

}  // namespace

bool MissPanel::IsFreeCase() {
  PianoGameManager* manager = PianoGameManager::Instance;
  return manager && manager->NowSongLevelId() == 102 && !manager->NowMusicInfo().clear();
}

// OpenShop is set when a diamond payment finds too few. With 15 diamonds the first layout still
// offers both halves; after a failed payment it is advert only, and once the balance reaches 20
// the next Refresh shows both again.
bool MissPanel::AdvertOnly() const { return OpenShop && Currency::GetAmount(CurrencyID::Diamond) < kDiamondPrice; }

void MissPanel::Awake() {
  engine::Transform* root = transform();
  rt = rectTransform();
  img = gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* t = root->Find("ad")) {
    ad = t->gameObject();
    adImage = Part<engine::Image>(t, "adImage");
  }
  if (engine::Transform* t = root->Find("diamond")) diamond = t->gameObject();
  up = Part<engine::Image>(root, "up");
  if (up) upRt = up->rectTransform();
  down = Part<engine::Image>(root, "down");
  countDown = Part<engine::Image>(root, "CountDown");
  if (countDown) countDownRt = countDown->rectTransform();
  if (engine::Transform* t = root->Find("freeText")) freeText = t->gameObject();
}

void MissPanel::SetUp() {
  PianoGameView* view = PianoGameView::Instance;
  // The sizes come from the play view, so without one setUp_ stays false and the next OnEnable
  // tries again. Once done, the layout sizes are not taken again.
  if (setUp_ || !view) return;
  setUp_ = true;
  float w = view->sliderWidth, h = view->sliderHeight;
  if (rt) rt->set_sizeDelta({w, h});
  if (countDownRt) countDownRt->set_sizeDelta({w + 30, h + 30});
  if (down) down->rectTransform()->set_sizeDelta({w, h * 0.5f});
  if (upRt) upRt->set_sizeDelta({w, upRt->sizeDelta().y});
}

// Returns a reference, so StartCountDown assigns into the very tween that pausing, resuming and
// Lose later act on.
engine::Tween& MissPanel::MissAnim() { return PianoGameView::Instance ? PianoGameView::Instance->missAnim : ownAnim_; }

void MissPanel::OnEnable() {
  SetUp();
  PianoGameManager* manager = PianoGameManager::Instance;
  MusicInfo level = manager ? manager->NowMusicInfo() : MusicInfo{};
  SdkHelper::Track("UE", "view_show", "复活");
  SdkHelper::Track("level",
                   {SdkValue(std::string("level_name")), SdkValue(level.musicName), SdkValue(std::string("level_id")),
                    SdkValue(level.levelId), SdkValue(std::string("level_status")), SdkValue(std::string("复活"))});
  Instance = this;
  OpenShop = false;
  pressing_ = false;
  SetAlpha(up.Get(), 0);
  SetAlpha(down.Get(), 0);
  // Asked once per showing; the later steps read free_, so layout, count-down and press handling
  // agree even if the level's state changes meanwhile.
  free_ = IsFreeCase();
  if (free_) {
    if (img) ImageExtensions::LoadSprite(img.Get(), "InGame/按钮2");
    if (diamond) diamond->SetActive(false);
    if (adImage) adImage->gameObject()->SetActive(false);
    if (ad) SetY(ad.Get(), 0);
    if (freeText) freeText->SetActive(true);
    if (PianoGameView* view = PianoGameView::Instance) SetHeight(upRt.Get(), view->sliderHeight);
    if (countDown) countDown->set_fillAmount(0);
  } else {
    if (freeText) freeText->SetActive(false);
    if (adImage) adImage->gameObject()->SetActive(true);
    Refresh();
  }
}

void MissPanel::OnDisable() {
  if (pressFade_.IsActive()) pressFade_.Kill(false);
  if (ownAnim_.IsActive()) ownAnim_.Kill(false);
}

void MissPanel::Refresh() {
  PianoGameView* view = PianoGameView::Instance;
  // With the fallback 180 x 360 the two-way layout puts the advert at y 90 and the diamonds at y
  // -90, and the upper area is 180 high, half the tile. In the advert-only layout the advert moves
  // to y 0 and its area grows to the full 360.
  float w = view ? view->sliderWidth : 180, h = view ? view->sliderHeight : 360;
  pressing_ = false;
  SetAlpha(up.Get(), 0);
  SetAlpha(down.Get(), 0);
  if (free_) {
    StartCountDown();
    return;
  }
  if (AdvertOnly()) {
    if (img) ImageExtensions::LoadSprite(img.Get(), "InGame/按钮2");
    if (diamond) diamond->SetActive(false);
    SetY(ad.Get(), 0);
    SetHeight(upRt.Get(), h);
  } else {
    SetY(ad.Get(), h * 0.25f);
    if (diamond) {
      diamond->SetActive(true);
      SetY(diamond.Get(), -h * 0.25f);
    }
    if (img) ImageExtensions::LoadSprite(img.Get(), "InGame/按钮");
    SetHeight(upRt.Get(), w);
  }
  StartCountDown();
}

void MissPanel::CountDown(engine::RectTransform* tile) {
  if (tile && rt) {
    // Centre the panel on the tile.
    engine::Vector3 t[4], m[4];
    // Corners 0 and 2 are diagonal, so their sum is twice the centre, and half the difference of
    // the sums is the distance to move. Tile corners at x 100 and 200 and panel corners at 0 and
    // 80 give (300 - 80) * 0.5 = 110, the step from centre 40 to centre 150.
    tile->GetWorldCorners(t);
    rt->GetWorldCorners(m);
    engine::Vector3 p = transform()->position();
    transform()->set_position(
        {p.x + (t[0].x + t[2].x - m[0].x - m[2].x) * 0.5f, p.y + (t[0].y + t[2].y - m[0].y - m[2].y) * 0.5f, p.z});
  }
  StartCountDown();
}

void MissPanel::StartCountDown() {
  engine::Tween& anim = MissAnim();
  // The old tween must go first, or two would fill the same ring and the earlier one could still
  // call TimeOut. The free revive stops after emptying the ring, so it has no time limit.
  if (anim.IsActive()) anim.Kill(false);
  if (countDown) countDown->set_fillAmount(0);
  if (free_ || !countDown) return;
  engine::Ref<MissPanel> self(this);
  anim = engine::TweenFillAmount(countDown.Get(), 1.f, kCountDownSeconds)
             .SetEase(engine::Ease::Linear)
             .SetTarget(countDown.Get())
             .OnComplete([self] {
               if (self) self->TimeOut();
             });
}

void MissPanel::PauseCountDown() {
  engine::Tween& anim = MissAnim();
  if (anim.IsActive()) anim.Pause();
}

void MissPanel::ResumeCountDown() {
  pressing_ = false;
  engine::Tween& anim = MissAnim();
  if (anim.IsActive()) anim.Play();
}

void MissPanel::TimeOut() {
  OpenShop = false;
  gameObject()->SetActive(false);
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("复活")),
                          SdkValue(std::string("view_state")), SdkValue(std::string("倒计时结束"))});
  SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(Mode(), SettlementMassage::kLost));
}

void MissPanel::OnPointerDown(engine::PointerEventData& e) {
  engine::Vector2 local;
  // The point is kept in the panel's own coordinates, where Press reads a negative y as the lower
  // half. If the conversion fails, the last point stays in use.
  if (rt && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt.Get(), e.position, &local))
    result = local;
  OnPointerDown();
}

void MissPanel::OnPointerDown() {
  // The ring is paused before the fade starts, so the time cannot run out while a press is being
  // handled.
  if (!gameObject()->activeInHierarchy() || pressing_) return;
  pressing_ = true;
  PauseCountDown();
  Press();
}

void MissPanel::Press() {
  engine::Ref<MissPanel> self(this);
  if (pressFade_.IsActive()) pressFade_.Kill(false);
  if (free_) {
    pressFade_ = engine::TweenFade(up.Get(), 0.3f, 0.2f).OnComplete([self] {
      if (!self) return;
      SetAlpha(self->up.Get(), 0);
      self->pressing_ = false;
      if (PianoGameView* view = PianoGameView::Instance) view->Continue();
    });
    return;
  }
  // The lower half counts only while the diamond option is shown; in the advert-only layout a
  // touch anywhere leads to the advert.
  bool lower = result.y < 0 && diamond && diamond->activeSelf();
  engine::Image* area = lower ? down.Get() : up.Get();
  // With no image to fade, the choice is carried out at once instead of waiting for a tween's end.
  if (!area) {
    lower ? DiamondPayment() : Advert();
    return;
  }
  pressFade_ = engine::TweenFade(area, 0.3f, 0.2f).OnComplete([self, lower] {
    if (!self) return;
    lower ? self->DiamondPayment() : self->Advert();
  });
}

void MissPanel::DiamondPayment() {
  SetAlpha(down.Get(), 0);
  // Too few diamonds leaves the ring paused and the offer in place; Refresh later clears pressing_
  // and starts the count-down from zero.
  if (Currency::GetAmount(CurrencyID::Diamond) < kDiamondPrice) {
    OpenShop = true;
    ViewManager::OpenView(ViewType::CoinBalanceView,
                          std::make_shared<BalanceViewArg>(CurrencyID::Diamond, WordConfig::GetValue("Tips"),
                                                           WordConfig::GetValue("DiamondsInsufficient")));
    // The balance view refreshes the offer when it closes; without one the offer comes back at once.
    if (!ViewManager::IsOpenView(ViewType::CoinBalanceView)) Refresh();
    return;
  }
  // The deduction can still fail after the balance check. Nothing is continued then, and the ring
  // goes on from where it stopped.
  if (!Currency::SubAmount(CurrencyID::Diamond, kDiamondPrice)) {
    ResumeCountDown();
    return;
  }
  pressing_ = false;
  if (PianoGameView* view = PianoGameView::Instance) view->Continue();
}

void MissPanel::Advert() {
  SetAlpha(up.Get(), 0);
  engine::DateTime now = StaticUtlis::UtcNow();
  // _adTime starts at MinValue, so the first press passes. After an advert requested at 10.0 s, a
  // press at 12.5 s is ignored and one at 13.0 s is accepted.
  if ((now - _adTime).TotalSeconds() < kAdRepeatSeconds) {
    pressing_ = false;  // ignored; the count-down stays paused
    return;
  }
  SdkHelper::Track("UE", {SdkValue(std::string("view_show")), SdkValue(std::string("复活")),
                          SdkValue(std::string("button")), SdkValue(std::string("广告复活"))});
  // Stamped before ShowVideo, so a callback that runs at once and resets the time is not
  // overwritten afterwards.
  _adTime = now;
  engine::Ref<MissPanel> self(this);
  // The first callback continues the song, the second loses it, and the third drops the waiting
  // time and resumes the ring so the player can choose again. Each checks the Ref, since the panel
  // may be gone by then.
  SdkHelper::ShowVideo(
      "revive",
      [self] {
        if (!self) return;
        self->pressing_ = false;
        if (PianoGameView* view = PianoGameView::Instance) view->Continue();
      },
      [self] {
        if (self) self->Lose();
      },
      [self] {
        if (!self) return;
        self->_adTime = engine::DateTime::MinValue();
        self->ResumeCountDown();
      });
  // Further presses go through the three-second rule while the advert runs.
  pressing_ = false;
}

void MissPanel::Lose() {
  _adTime = engine::DateTime::MinValue();
  pressing_ = false;
  // Unlike TimeOut, this can run while the ring is only paused, so the tween is killed to keep it
  // from ending the song a second time.
  engine::Tween& anim = MissAnim();
  if (anim.IsActive()) anim.Kill(false);
  gameObject()->SetActive(false);
  SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(Mode(), SettlementMassage::kLost));
}
