/*
 * Lays out the seven day cells, marks each one as past, current or still to come, and then claims
 * the current day after a short animation. InitPage fills items and startId, and OnShow and
 * GetBonus depend on both, so it has to run before either. While GetBonus is running, playingAnim
 * is true and ClosePanel refuses to close, so the claim is made before the player can leave this
 * way. OnShow and OnHide dispatch navigation_close_click with opposite values and need to stay
 * paired.
 */
#include "View/DailyBonus/DailyBonusView.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "View/DailyBonus/DailyBonusItem.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

DailyBonusView* DailyBonusView::Instance = nullptr;

void DailyBonusView::OnDestroy() {
  // A newer view may already have taken Instance, so only the owner clears it.
  if (Instance == this) Instance = nullptr;
}

void DailyBonusView::OnInit() {
  UIView::OnInit();  // the canvas group only; the page shows without the base fade
  Instance = this;
  if (engine::Transform* t = transform()->Find("Bg/closeBtn"))
    if (auto* close = t->gameObject()->GetComponent<UIButton>()) {
      close->AddClick([this] { ClosePanel(); });
      close->AddBothBtnDownAndUp(true);
    }
  InitPage();
}

void DailyBonusView::InitPage() {
  items.clear();
  pageDate_ = DailyBonusManager::Today();
  startId = DailyBonusManager::PageDayId();
  // The day id packs series and day as series * 100 + day: 203 is day 3 of series 2, and its first
  // cell asks for award 201.
  int series = startId / 100, day = startId % 100;
  bool claimedToday = DailyBonusManager::ClaimedToday();
  engine::Transform* bg = transform()->Find("Bg");
  for (int i = 1; i <= 7; ++i) {
    const auto& awards = DailyBonusManager::GetAward(series * 100 + i);
    std::string name = "Day" + std::to_string(i);
    engine::Transform* cell = bg ? bg->Find(name) : nullptr;
    // A cell found by name is reused, so running InitPage again after midnight refreshes the page
    // without adding a second set of cells.
    if (!cell && bg) {
      engine::GameObject* made = engine::Templates::Instantiate(kDayPath, bg);
      if (made) {
        made->set_name(name);
        made->rectTransform()->set_anchoredPosition(
            {static_cast<float>(((i - 1) % 3) * 210 - 210), i <= 3 ? 183.f : -32.f});
        cell = made->transform();
      }
    }
    auto* item = cell ? cell->gameObject()->GetComponent<DailyBonusItem>() : nullptr;
    // A cell without the component is left out of items, so index k stands for day k + 1 only when
    // no earlier cell was skipped.
    if (!item) continue;
    items.push_back(item);
    if (item->title) item->title->set_text(name);
    // With day 3 unclaimed, cells 1 and 2 get 0, cell 3 gets 1 and the rest get 2; once it is
    // claimed, cell 3 gets 0 as well.
    item->SetStatus(i < day ? 0 : i == day ? (claimedToday ? 0 : 1) : 2);
    auto slots = cell->gameObject()->GetComponentsInChildren<AwardItem>(true);
    for (size_t k = 0; k < slots.size(); ++k) {
      bool shown = k < awards.size();
      slots[k]->gameObject()->SetActive(shown);
      if (shown) slots[k]->SetShowItem(awards[k]);
    }
  }
}

void DailyBonusView::OnShow(ArgPtr) {
  if (group) group->alpha = 1;
  EventManager::Dispatch(EventName::navigation_close_click, std::make_shared<BoolArg>(false));
  SdkHelper::Track("UE", "view_show", "七日签到");
  if (DailyBonusManager::ClaimedToday()) return;
  if (pageDate_ != DailyBonusManager::Today()) InitPage();
  // Set before the coroutine starts, so closing is blocked during its first wait too.
  playingAnim = true;
  int day = startId % 100;
  for (size_t k = 0; k < items.size(); ++k) {
    int idx = static_cast<int>(k);
    items[k]->SetStatus(idx < day - 1 ? 0 : idx == day - 1 ? 1 : 2);
  }
  StartCoroutine(GetBonus());
}

engine::Coroutine DailyBonusView::GetBonus() {
  co_await engine::WaitForSeconds{0.5f};
  int day = startId % 100;
  DailyBonusItem* today =
      day >= 1 && day <= static_cast<int>(items.size()) ? items[static_cast<size_t>(day - 1)] : nullptr;
  if (today) today->SetStatus();
  co_await engine::WaitForSeconds{1.f};
  if (today)
    if (auto* anim = today->gameObject()->GetComponent<engine::Animator>()) anim->set_enabled(false);
  // Cleared before the claim, so a close triggered from inside ClaimToday would pass the check in
  // ClosePanel.
  playingAnim = false;
  DailyBonusManager::ClaimToday(startId);
}

void DailyBonusView::ClosePanel() {
  if (playingAnim) return;
  ViewManager::HideView(kPath, false, false);
  EventManager::Dispatch(EventName::signin_finish);
}

void DailyBonusView::OnClickBack() { ClosePanel(); }

void DailyBonusView::OnHide() {
  UIView::OnHide();
  EventManager::Dispatch(EventName::navigation_close_click, std::make_shared<BoolArg>(true));
  ViewManager::RefreshView("Prefab/View/Main/NavigationView");
}

// Gives the zero-based position in items, or -1 for an item that is not on the page.
int DailyBonusView::GetItemIdx(DailyBonusItem* item) const {
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}
