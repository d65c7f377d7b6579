/*
 * Shows the milestone list and picks where it opens. OnInit binds one item per configured row;
 * each OnShow recounts the stars, finds the row to focus, refreshes the items and then scrolls.
 * The recount comes first because both the focus search and the items read the manager's stored
 * total. Hiding refreshes the street and switches the object off only after the closing animation.
 */
#include "View/Chapter/ChapterStarView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Config/ChapterStarConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Chapter/ChapterStarItem.h"
#include "View/Chapter/ChapterStarManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void ChapterStarView::OnInit() {
  UIView::OnInit();
  if (engine::Transform* t = transform()->Find("layout/content"))
    uiList = t->gameObject()->GetComponentInChildren<UIList>(true);
  if (uiList && ChapterStarManager::inst)
    uiList->BindItems(ChapterStarItem::kPath, ChapterStarManager::inst->GetConfigCount());
  if (engine::Transform* t = transform()->Find("hide"))
    if (auto* b = t->gameObject()->GetComponent<UIButton>()) {
      b->AddClick([this] { OnClickHide(); });
      b->AddBothBtnDownAndUp(true);
    }
}

void ChapterStarView::OnShow(ArgPtr arg) {
  closing_ = false;
  UIView::OnShow(arg);
  gameObject()->SetActive(true);
  SdkHelper::Track("UE", "view_show", "章节奖励");
  ChapterStarManager* m = ChapterStarManager::inst;
  if (!m) return;
  m->CalculateAllStar();
  const int count = m->GetConfigCount();
  int focus = count;
  // Takes the first row not both reached and claimed. The index is id - 100001, so ids must run
  // without gaps in table order: if only 100001 is claimed, focus is 1. With all claimed, focus
  // stays at count and the list opens at the top.
  for (int id = 100001; id < 100001 + count; ++id) {
    const ChapterStarConfig* row = ChapterStarConfig::GetConfig(id);
    bool reachedAndClaimed =
        row && row->max_star_count <= m->AllStarsCount && ChapterStarManager::GetChapterStarClaimedState(id);
    if (!reachedAndClaimed) {
      focus = id - 100001;
      break;
    }
  }
  OnRefresh();
  if (!uiList) return;
  uiList->JumpToIndex(focus < count ? focus : 0);
  if (focus > 0 && focus < count) {
    engine::RectTransform* content = uiList->RectTransform();
    engine::Vector2 p = content->anchoredPosition();
    // Shifts the content by about -88 units (150 / -1.7), a little over half a row, from where the
    // jump put it. The first row needs no shift.
    content->set_anchoredPosition({p.x, p.y + uiList->CellSize.y / -1.7f});
  }
}

void ChapterStarView::OnRefresh() {
  if (!uiList) return;
  uiList->RefreshItem();
  uiList->RefreshAllItem();
}

void ChapterStarView::OnClickHide() { ViewManager::HideView(kPath, false, true); }

void ChapterStarView::OnHide() {
  ViewManager::RefreshView(ViewType::StreetView);
  UIView::OnHide();
  engine::Ref<ChapterStarView> self(this);
  closing_ = true;
  CloseAnim([self] {
    // The view may be destroyed or shown again during the animation; OnShow clears closing_, so a
    // late callback doesn't switch off a reopened view.
    if (self && self->closing_) self->gameObject()->SetActive(false);
  });
}
