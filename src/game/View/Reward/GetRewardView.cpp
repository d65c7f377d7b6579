/*
 * Opens, fills and closes the reward popup. OnShow returns leftover items to the pool, restarts
 * the animations, stores the awards and the close action, then hands over to ShowSong or
 * ShowAwards depending on showBy. OnHide starts the closing animation and runs the close action
 * straight away, while the items, the award list and IssueAction are dealt with in the animation's
 * callback. Both tween handles are members, so that a quick reopen or close can stop the animation
 * still running.
 */
#include "View/Reward/GetRewardView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/CurveManager.h"
#include "Base/ObjectPool.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/RewardNeighbours.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

// Gives null when the path does not exist, so the callers test each part before using it.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Sets the scale to zero at once, so the target never flashes at full size, then grows it to 1.
// The named curve is used when CurveManager has it, otherwise the fallback ease.
engine::Tween ScaleFromZero(engine::Transform* t, float duration, const char* curve, engine::Ease fallback) {
  t->set_localScale({0, 0, 0});
  auto tw = engine::TweenScale(t, 1.f, duration);
  if (CurvePtr c = CurveManager::GetCurve(curve))
    tw.SetEase(c);
  else
    tw.SetEase(fallback);
  return tw;
}

}  // namespace

// Rows beyond the first: 4 awards give ceil(0.999) - 1 = 0, 5 give ceil(1.249) - 1 = 1, and 9 give
// 2. For no awards the result would be -1, which the max turns into 0.
int GetRewardView::ExtraRows(int n) { return std::max(0, static_cast<int>(std::ceil(n * 0.25 - 0.001)) - 1); }

// 8 awards give 370 and 9 give 520; from 13 on, the sum of 670 or more is cut to 520 and the list
// has to scroll.
float GetRewardView::ScrollHeight(int n) { return std::min(520.f, 220.f + 150.f * ExtraRows(n)); }

void GetRewardView::FindParts() {
  engine::Transform* root = transform();
  scrollRect_ = root->Find("Scroll View") ? root->Find("Scroll View")->gameObject()->rectTransform() : nullptr;
  ScrollView = Part<engine::ScrollRect>(root, "Scroll View");
  scrollImage_ = Part<engine::Image>(root, "Scroll View");
  viewportMask = Part<engine::RectMask2D>(root, "Scroll View/Viewport");
  if (auto* content = PartObject(root, "Scroll View/Viewport/Content")) awardParent = content->rectTransform();
  title = Part<engine::Text>(root, "Scroll View/Title");
  mask = Part<engine::Mask>(root, "Scroll View/Title");
  effct = PartObject(root, "Scroll View/EffectClip/Effect");
  adBtn = PartObject(root, "Ad");
  lilCover = PartObject(root, "Scroll View/lilCover");
  paw_ = PartObject(root, "Scroll View/paw");
  playBtn = Part<UIButton>(root, "Scroll View/nextlevel");
  closeBtn = Part<UIButton>(root, "Scroll View/closeBtn");
  closeText = Part<engine::Text>(root, "Text");
  guide_area = Part<UIButton>(root, "Text/guide_area");
  // Only the lines that were found are kept; the song form widens them and narrows them again.
  for (const char* line : {"Scroll View/LineLeft", "Scroll View/LineRight"})
    if (auto* go = PartObject(root, line)) lines.push_back(go->rectTransform());
}

void GetRewardView::OnInit() {
  UIView::OnInit();
  FindParts();
  if (viewportMask) viewportMask->set_enabled(false);
  // Must be read before any tween runs, because showing and hiding both scale relative to this
  // size.
  if (effct) effectScale = effct->transform()->localScale();
  awardObjs.clear();
  auto hide = [] { ViewManager::HideView(kPath, false, false); };
  if (closeBtn) closeBtn->AddClick(hide);
  if (guide_area) guide_area->AddClick(hide);
}

void GetRewardView::ReturnItems() {
  for (AwardItem* item : awardObjs) {
    if (!item) continue;
    // With needToClose set, the ad sign and label colour are put back first, so the next user of
    // the pooled item does not inherit them.
    if (needToClose) {
      if (item->adSign) item->adSign->SetActive(false);
      if (item->text) item->text->set_color(engine::Color::white());
    }
    ObjectPool::Recycle(item->gameObject());
  }
  // Emptied so that a later call cannot recycle the same items twice.
  awardObjs.clear();
}

void GetRewardView::OnShow(ArgPtr arg) {
  EventManager::Dispatch(EventName::finish_openview_anim, std::make_shared<StringArg>(gameObject()->name()));
  // Clears the items of an earlier list when the popup is opened again before it was closed.
  ReturnItems();
  if (effct) {
    engine::Transform* et = effct->transform();
    // A closing tween still running would switch the effect off when it completes, so it is
    // stopped before the effect is shown.
    if (effectTweener.IsActive()) effectTweener.Kill(false);
    et->set_localScale(et->localScale() * 0.1f);
    effct->SetActive(true);
    // Aims at the saved size, so the effect ends up right wherever a stopped tween had left it.
    effectTweener = engine::TweenScale(et, effectScale, 0.3f);
    for (auto* ps : effct->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
  }
  gameObject()->SetActive(true);
  if (groupTweener.IsActive()) groupTweener.Kill(false);
  group->alpha = 0;
  group->interactable = true;
  group->blocksRaycasts = true;
  if (scrollRect_) ScaleFromZero(scrollRect_, 0.3f, "scale", engine::Ease::OutBack);
  if (closeText) {
    closeText->set_color({1, 1, 1, 0});
    engine::TweenFade(closeText, 1, 0.33f).SetDelay(0.13f);
  }
  if (title) ScaleFromZero(title->transform(), 0.4f, "littleScale", engine::Ease::OutBack);
  engine::CanvasGroup* g = group;
  groupTweener = engine::TweenFade(group, 1, 0.3f).OnComplete([this, g] {
    g->interactable = true;
    g->blocksRaycasts = true;
    // Drops the finished handle, so the next opening has nothing to kill.
    groupTweener = {};
  });

  auto* awardArg = ArgAs<AwardArrayArg>(arg);
  // Without an AwardArrayArg the popup still animates in, but with no items, and the previous
  // close action is untouched.
  if (!awardArg) return;
  awards = awardArg->value;
  showBy = awardArg->title;
  Action next = awardArg->action;
  if (title) title->set_text(WordConfig::GetValue("奖励弹窗标题"));
  if (showBy == "关卡") SdkHelper::Track("UE", "view_show", "奖励弹窗");
  // For this title the opener's own action is replaced by the event.
  if (showBy == "月卡弹窗") next = [] { EventManager::Dispatch(EventName::monthly_finish); };
  // A re-opening while an earlier list is still open keeps the earlier close action: both run, the
  // earlier first, so a waiting "monthly_finish" is never lost.
  if (closeAction && next) {
    // Nests on every reopening: after openings A, B and C, closing runs A, B, then C.
    Action earlier = std::move(closeAction);
    closeAction = [earlier, next] {
      earlier();
      next();
    };
  } else if (next) {
    // Reached only when nothing was waiting. If the new opening brings no action, a waiting one
    // stays.
    closeAction = std::move(next);
  }
  if (showBy == "歌曲")
    ShowSong();
  else
    ShowAwards();
}

void GetRewardView::ShowAwards() {
  int n = static_cast<int>(awards.size());
  // Clipping is needed only from the second row on, that is, from 5 awards.
  if (viewportMask) viewportMask->set_enabled(ExtraRows(n) > 0);
  if (scrollRect_) scrollRect_->set_sizeDelta({scrollRect_->sizeDelta().x, ScrollHeight(n)});
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = ObjectPool::GetObject(awardItemPath, false);
    AwardItem* item = go ? go->GetComponent<AwardItem>() : nullptr;
    if (!item) continue;
    // A pooled item may still be under awardParent at an old position, so it is moved to index i
    // to keep the order of awards.
    if (go->transform()->parent() != awardParent)
      go->transform()->SetParent(awardParent, false);
    else
      go->transform()->SetSiblingIndex(i);
    // Position and scale are reset because a pooled object keeps those of its last use.
    go->rectTransform()->set_anchoredPosition({0, 0});
    go->transform()->set_localScale({1, 1, 1});
    awardObjs.push_back(item);
    // The final true grants the award, so this loop must run once per opening. showBy serves as
    // the scene name, and the two nulls mean no coins fly.
    item->SetItem(awards[static_cast<size_t>(i)], showBy, nullptr, nullptr, true);
  }
}

void GetRewardView::OnHide() {
  UIView::OnHide();
  if (effct) {
    engine::Transform* et = effct->transform();
    if (effectTweener.IsActive()) effectTweener.Kill(false);
    // Back to full size first, in case the opening tween was cut short, then down to a tenth.
    et->set_localScale(effectScale);
    engine::Ref<engine::GameObject> fx(effct);
    effectTweener = engine::TweenScale(et, effectScale * 0.1f, 0.1f).OnComplete([fx] {
      if (!fx) return;
      for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
      fx->SetActive(false);
    });
  }
  // Hidden by the manager (inactive); the fade-out runs while the object is kept on screen.
  gameObject()->SetActive(true);
  CloseAnim([this] {
    // Left to the callback so that the items stay visible during the fade. It must come before
    // needToClose is reset, which it reads.
    ReturnItems();
    needToClose = false;
    awards.clear();
    if (awardParent) awardParent->set_anchoredPosition({0, 0});
    // Hidden before the waiting actions run, so one that opens this popup again is not undone.
    gameObject()->SetActive(false);
    std::vector<Action> issue;
    // Swapped out before the loop, so an action that appends to IssueAction does not change the
    // list being walked; its addition waits for the next close.
    issue.swap(IssueAction);
    for (Action& a : issue)
      if (a) a();
  });
  // Chapter 102 still leads to the task view, 103 and above to the navigation view.
  if (RewardNeighbours::TakeChapterComplete())
    ViewManager::OpenView(RewardNeighbours::TaskChapter() > 102 ? "Prefab/View/Main/NavigationView"
                                                                : "Prefab/View/MainTask/MainTaskView");
  // Taken out and cleared before the call, so it runs once, and an action that reopens this popup
  // can store a new one.
  Action done = std::move(closeAction);
  closeAction = nullptr;
  if (done) done();
  if (showBy == "关卡")
    SdkHelper::Track("UE", {Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue(std::string("返回")),
                            Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("奖励弹窗"))});
  if (songForm_) LeaveSongForm();
  // Cleared last, because the tracking above still reads it.
  showBy.clear();
}
