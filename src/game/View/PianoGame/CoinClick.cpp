/*
 * Handles a pooled coin tile from touch to reuse. A press plays the sounds, swaps the tile's face
 * for the coin image, adds one coin to the star line and starts the flight to the counter.
 * OnEnable restores the starting look each time the tile is activated, and "ShowPianoGameView"
 * sends active tiles back to the pool.
 */
#include "View/PianoGame/CoinClick.h"

#include "Base/ObjectPool.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

void CoinClick::Awake() {
  // References that are already set are kept; the lookup just fills gaps.
  if (!img) img = gameObject()->GetComponent<engine::Image>();
  if (!coin)
    if (engine::Transform* c = transform()->Find("coin"); c && c->IsRect())
      coin = static_cast<engine::RectTransform*>(c);
  engine::Ref<CoinClick> self(this);
  EventManager::AddListener(
      "ShowPianoGameView",
      [self](ArgPtr a) {
        if (CoinClick* c = self.Get()) c->Recycle(a);
      },
      gameObject());
}

void CoinClick::OnEnable() {
  // Pooled tiles come back with the state of their last use, so the flag, the flight and the
  // coin's position are reset here.
  taken_ = false;
  move_.Kill();
  if (engine::RectTransform* c = coin.Get()) {
    c->gameObject()->SetActive(false);
    c->set_localPosition({0, 0, 0});
  }
  if (engine::Image* face = img.Get()) face->set_enabled(true);
}

void CoinClick::OnPointerDown(engine::PointerEventData&) {
  // A second press before the tile is reused must not pay another coin.
  if (taken_) return;
  taken_ = true;
  if (AudioManager* audio = AudioManager::inst) {
    audio->PlayOneShot(SoundEffectName::金币获得, 0.5f);
    audio->PlayOneShot(SoundEffectName::金币收集, 0.5f);
  }
  if (engine::RectTransform* c = coin.Get()) c->gameObject()->SetActive(true);
  if (engine::Image* face = img.Get()) face->set_enabled(false);
  if (StarLinePanel* bar = StarLinePanel::Instance) bar->AddCoin(1);
  MoveCoin();
}

void CoinClick::MoveCoin() {
  engine::RectTransform* c = coin.Get();
  PianoGameView* view = PianoGameView::Instance;
  if (!c || !view || !view->coincount) return;
  engine::Ref<engine::RectTransform> ref(c);
  move_.Kill();
  // Hides the coin on arrival; the Ref covers a coin destroyed during the flight.
  move_ = engine::TweenMove(c, view->coincount->position(), 0.5f).OnComplete([ref] {
    if (engine::RectTransform* r = ref.Get()) r->gameObject()->SetActive(false);
  });
}

void CoinClick::Recycle(ArgPtr) {
  // An inactive tile is skipped, so one already returned is not recycled twice.
  if (gameObject()->activeSelf()) ObjectPool::Recycle(gameObject());
}
