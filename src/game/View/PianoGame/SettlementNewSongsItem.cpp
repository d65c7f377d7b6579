/*
 * Animates one step of the gift panel as a single sequence in which the shared progress line, the
 * item's scale and its own fill overlap. A new play and the component's destruction both kill a
 * running sequence first.
 */
#include "View/PianoGame/SettlementNewSongsItem.h"

#include <utility>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

void SettlementNewSongsItem::Awake() {
  engine::Transform* t = transform()->Find("Item");
  item = t ? t : transform();
  if (engine::Transform* fill = transform()->Find("Item/Fill"))
    itemImage = fill->gameObject()->GetComponent<engine::Image>();
  particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void SettlementNewSongsItem::Play(int count, engine::Image* fillLine, std::function<void()> onComplete) {
  if (sq.IsActive()) sq.Kill(false);
  engine::Ref<SettlementNewSongsItem> self(this);
  engine::Transform* t = item ? item.Get() : transform();
  sq = engine::NewSequence();
  // Without a line an equal pause takes its place, so the item's timing stays the same.
  if (fillLine)
    sq.Append(engine::TweenFillAmount(fillLine, float(count) * 0.25f, 0.3f));
  else
    sq.AppendInterval(0.3f);
  sq.Append(engine::TweenScale(t, 1.1f, 0.3f));
  if (engine::Image* img = itemImage.Get())
    sq.Insert(0.1f, engine::TweenFillAmount(img, 1.f, 0.6f).OnComplete([self] {
      if (self && self->particle) self->particle->Play();
    }));
  sq.Append(engine::TweenScale(t, 1.f, 0.1f));
  // Starts after the first leg has ended at 0.3 s, so two tweens never drive the line at once.
  // Count 2 reaches 0.5, then 0.6.
  if (fillLine)
    sq.Insert(count == 3 ? 0.5f : 0.4f,
              engine::TweenFillAmount(fillLine, count == 3 ? 1.f : float(count) * 0.25f + 0.1f, 0.3f));
  sq.SetTarget(this).OnComplete(std::move(onComplete));
}

void SettlementNewSongsItem::OnDestroy() {
  if (sq.IsActive()) sq.Kill(false);
}
