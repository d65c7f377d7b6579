/*
 * Keeps one booster slot in step with PianoGameBoosterManager, which holds the stock, the chosen
 * list and the last clicked id. SetUp finds the child widgets once and subscribes to the game's
 * events; from then on those events drive the redraws. A press goes through Select, which changes
 * the manager and then announces the new selection to all slots. StartGame either hides the slot
 * or animates it away, and OnShow undoes both for the next round.
 */
#include "View/PianoGame/BoosterUnit.h"

#include <algorithm>
#include <string>

#include "Base/AssetManager.h"
#include "Config/BoosterConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
bool IsHard() { return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard; }

// Finds a component by child path; a missing child gives null, so a template may lack a widget and
// the users of the field skip it.
template <class T>
T* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void BoosterUnit::Start() { SetUp(); }

void BoosterUnit::SetUp() {
  // The flag is set before the rest because SetUp ends in OnShow, which calls SetUp again; without
  // it the two would recurse and the listeners would be added repeatedly.
  if (setUp_) return;
  setUp_ = true;
  engine::Transform* root = transform();
  icon = Child<engine::Image>(root, "itemIcon");
  if (engine::Transform* s = root->Find("aboveItem")) selected = s->gameObject();
  Tick = Child<engine::Image>(root, "Tick");
  amountShow = Child<engine::Text>(root, "amount");
  if (engine::Transform* t = root->Find("hp_recover")) tip = t->gameObject()->GetOrAddComponent<TipClose>();
  group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  // Taken before a flight has moved the slot, so that OnShow can put it back here.
  restPos = rectTransform()->anchoredPosition();
  // The callbacks hold a Ref and test it on each call, since the slot may be destroyed while they
  // are still registered.
  engine::Ref<BoosterUnit> self(this);
  if (auto* btn = gameObject()->GetComponent<UIButton>())
    btn->AddClick([self] {
      if (BoosterUnit* u = self.Get()) u->Select(true);
    });
  // Wraps a member function without parameters as an event listener that ignores the event's
  // argument.
  auto on = [self](void (BoosterUnit::*fn)()) {
    return [self, fn](ArgPtr) {
      if (BoosterUnit* u = self.Get()) (u->*fn)();
    };
  };
  EventManager::AddListener("PrepareViewShow", on(&BoosterUnit::OnShow), gameObject());
  EventManager::AddListener("SelectNewItem", on(&BoosterUnit::CheckSelect), gameObject());
  EventManager::AddListener("BuyBooster", on(&BoosterUnit::OnRefresh), gameObject());
  EventManager::AddListener("StartGame", on(&BoosterUnit::StartGame), gameObject());
  // Draws the slot now, as a "PrepareViewShow" sent before the listeners existed was not received.
  OnShow();
}

// Draws the mark and the stock count so that they exclude each other: the count shows just for an
// unchosen booster in stock, the mark in the remaining cases.
void BoosterUnit::ShowMark(bool chosen) {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  int stock = boosters.GetAmount(BoosterId);
  if (engine::Image* mark = Tick.Get()) {
    mark->gameObject()->SetActive(chosen || stock <= 0);
    // Stock 3 gives 绿勾, visible only if chosen; stock 0 gives 红勾 when chosen and 加号 when not.
    const char* sprite = stock > 0 ? "GamePrepare/绿勾" : (chosen ? "GamePrepare/红勾" : "GamePrepare/加号");
    mark->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(sprite));
  }
  if (engine::Text* count = amountShow.Get()) count->gameObject()->SetActive(!chosen && stock > 0);
}

void BoosterUnit::OnShow() {
  if (!IsHard()) return;
  SetUp();
  // A flight still running would keep overwriting the alpha, position and scale reset below.
  anim.Kill();
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 1;
  rectTransform()->set_anchoredPosition(restPos);
  transform()->set_localScale({1, 1, 1});
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  if (engine::Image* i = icon.Get())
    i->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Booster/" + std::to_string(BoosterId)));
  if (engine::Text* count = amountShow.Get()) count->set_text(std::to_string(boosters.GetAmount(BoosterId)));
  const auto& chosenList = boosters.SelectInGame;
  ShowMark(std::find(chosenList.begin(), chosenList.end(), BoosterId) != chosenList.end());
  if (TipClose* t = tip.Get())
    if (const BoosterConfig* row = BoosterConfig::GetConfig(BoosterId))
      if (auto* text = t->gameObject()->GetComponentInChildren<engine::Text>(true))
        text->set_text(WordConfig::GetValue(row->describe));
  CheckSelect();
}

void BoosterUnit::CheckSelect() {
  // Compares with the last clicked id, not with the chosen list, so a slot can be chosen without
  // being highlighted.
  if (engine::GameObject* s = selected.Get()) s->SetActive(PianoGameBoosterManager::Instance().clickedId == BoosterId);
}

// The manager decides whether the booster ends up chosen; the result drives the mark, the count
// and, if showTip is set, the tip.
void BoosterUnit::Select(bool showTip) {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  bool r = boosters.SelectBooster(BoosterId);
  if (r && showTip)
    if (TipClose* t = tip.Get()) {
      t->gameObject()->SetActive(true);
      t->OpenAnim();
    }
  // Read after SelectBooster, so the widgets show the stock as that call left it.
  int stock = boosters.GetAmount(BoosterId);
  if (engine::Image* mark = Tick.Get()) {
    mark->gameObject()->SetActive(r || stock <= 0);
    mark->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(stock > 0 ? "GamePrepare/绿勾" : "GamePrepare/加号"));
  }
  if (engine::Text* count = amountShow.Get()) count->gameObject()->SetActive(!r && stock > 0);
  // Makes the slots rerun CheckSelect, which takes the highlight off the one clicked before.
  EventManager::Dispatch("SelectNewItem");
}

void BoosterUnit::OnRefresh() {
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  if (engine::Text* count = amountShow.Get()) count->set_text(std::to_string(boosters.GetAmount(BoosterId)));
  // After a purchase the slot clicked last is selected without its tip; the others just update
  // their count.
  if (boosters.clickedId == BoosterId) Select(false);
  CheckSelect();
}

void BoosterUnit::StartGame() {
  anim.Kill();
  PianoGameBoosterManager& boosters = PianoGameBoosterManager::Instance();
  const auto& chosen = boosters.SelectInGame;
  auto at = std::find(chosen.begin(), chosen.end(), BoosterId);
  engine::CanvasGroup* g = group.Get();
  if (at == chosen.end()) {
    // A slot that was not chosen turns invisible through its alpha and stays active.
    if (g) g->alpha = 0;
    return;
  }
  // The place in the chosen list, not the booster id, picks the target child of the item group.
  size_t index = static_cast<size_t>(at - chosen.begin());
  PianoGameView* view = PianoGameView::Instance;
  EnergyPanel* energy = view ? view->EnergyPanel.Get() : nullptr;
  engine::RectTransform* items = energy ? energy->itemGroup.Get() : nullptr;
  // Without a target or a group there is no flight, and the slot stays as it is.
  if (!items || index >= static_cast<size_t>(items->childCount()) || !g) return;
  engine::Vector3 target = items->GetChild(static_cast<int>(index))->position();
  // Waits 0.5 seconds, then moves, fades and shrinks at the same time for 0.3, ending at 0.8
  // seconds.
  anim = engine::NewSequence();
  anim.AppendInterval(0.5f)
      .Append(engine::TweenMove(transform(), target, 0.3f))
      .Join(engine::TweenFade(g, 0, 0.3f))
      .Join(engine::TweenScale(transform(), 0.68f, 0.3f))
      .SetTarget(gameObject());
}

void BoosterUnit::OnDisable() {
  if (TipClose* t = tip.Get()) t->Hide();
}
