/*
 * Fills the task window and keeps it in step with MainTask::inst. OnInit looks up the widgets,
 * OnShow clears the new-task flags, binds the list and then calls OnRefresh, which redraws the
 * rows, the balance, the progress and the bar's markers. Handles and bubbles are borrowed from
 * ObjectPool and held in two vectors, so a refresh first gives back the previous set. BarLayout
 * and the drawing loop walk the same batch container, and their results are matched by position.
 */
#include "View/MainTask/MainTaskView.h"

#include <cmath>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/ObjectPool.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Extend/RectTransformExtension.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Main/MainView.h"
#include "View/MainTask/MainTask.h"
#include "View/MainTask/MainTaskNextItem.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/display.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

MainTaskView* MainTaskView::inst = nullptr;

namespace {

// A null root, a missing path and a missing component all come back as null, so callers test the
// result instead of each step.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Two decimals, halves to the even neighbour.
float Round2(float v) { return std::nearbyint(v * 100.f) / 100.f; }

}  // namespace

// Clears inst only while it still points here, so a newer view that has already taken the slot
// keeps it.
void MainTaskView::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void MainTaskView::OnInit() {
  UIView::OnInit();
  inst = this;
  LiveView<IMainTaskView>::Set(this);
  engine::Transform* panel = transform()->Find("panel");
  uiList = At<UIList>(panel, "layout/content");
  musicCoinNum = At<engine::Text>(panel, "coin/Text");
  progressSlider = At<engine::Image>(panel, "progress/slider");
  nextItem = At<MainTaskNextItem>(panel, "layout/MainTaskNextItem");
  coinFly = At<ViewCoinFlyEffect>(transform(), "coinFlyEffect");
  coinImage = panel ? panel->Find("coin/Image") : nullptr;
  // The row is initialised once and starts hidden; OnShow and OpenNextItem decide when it appears.
  if (nextItem) {
    nextItem->Init();
    nextItem->gameObject()->SetActive(false);
  }
  if (auto* close = At<UIButton>(panel, "closeBtn")) {
    close->AddBothBtnDownAndUp(true);
    close->AddClick([] {
      if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
    });
  }
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Applies to screens taller than about 16:9. 1080 x 2340 gives 2.167 and shifts the coin's
  // parent by -55, while 1080 x 1920 gives 1.7778 and stays. The shift is relative, so running it
  // again would add up. The w > 0 test comes first to guard the division.
  if (w > 0 && h / w > 1.778f && panel) {
    if (engine::Transform* coin = panel->Find("coin"))
      if (engine::Transform* parent = coin->parent())
        RectTransformExtension::AddAnchoredPositionY(parent->gameObject()->rectTransform(), -55);
  }
}

void MainTaskView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  SdkHelper::Track("UE", "view_show", "任务");
  // A flag left set when the view was last closed must not hold back taps in the new showing.
  paying = false;
  MainTask* chain = MainTask::inst;
  if (chain) {
    chain->NewTask = false;
    if (chain->HasNewTask) {
      // Cleared before MainView refreshes, so whatever it reads from the chain during that call
      // already has the flag off.
      chain->HasNewTask = false;
      if (MainView::Instance) MainView::Instance->OnRefresh();
    }
  }
  int count = chain ? chain->GetTaskCount() : 0;
  if (nextItem) nextItem->gameObject()->SetActive(chain && count == 0 && !chain->IsAllComplete());
  // The row count is set here; OnRefresh only refreshes the rows already bound.
  if (uiList) uiList->BindItems(kItemPath, count);
  engine::Ref<MainTaskView> self(this);
  EventManager::AddListener(
      "change_currency",
      [self](ArgPtr a) {
        if (self) self->ChangeMusicCoin(a);
      },
      gameObject());
  OnRefresh();
}

void MainTaskView::ReturnBarObjects() {
  for (engine::GameObject* go : handles) ObjectPool::Recycle(go);
  for (engine::GameObject* go : bubbles) ObjectPool::Recycle(go);
  handles.clear();
  bubbles.clear();
}

void MainTaskView::BarLayout(float width, std::vector<float>* handleX, std::vector<float>* bubbleX,
                             std::vector<float>* shares) {
  MainTask* chain = MainTask::inst;
  if (!chain || chain->GetAllTaskCount() == 0) return;
  int sum = 0;
  float prev = 0;
  for (const auto& [big, n] : chain->bigBtach_count_dic) {
    sum += n;
    // Shares are cumulative and rounded to two decimals. Batches of 3, 4 and 3 tasks on a bar 500
    // wide give shares 0.3, 0.7 and 1, handles at 150, 350 and 500, and bubbles midway between
    // neighbouring ends at 75, 250 and 425.
    float r = Round2(static_cast<float>(sum) / static_cast<float>(chain->GetAllTaskCount()));
    float x = width * r;
    handleX->push_back(x);
    bubbleX->push_back((x + prev) / 2);
    shares->push_back(r);
    prev = x;
  }
}

void MainTaskView::OnRefresh() {
  // Must come before new markers are taken, or each refresh would leave another set on the bar.
  ReturnBarObjects();
  if (uiList) uiList->RefreshItem();
  EventManager::Dispatch("task_item_create_finish");
  ChangeMusicCoin(nullptr);
  MainTask* chain = MainTask::inst;
  float progress = chain ? chain->GetProgress() : 0;
  if (progressSlider) progressSlider->set_fillAmount(progress);
  engine::Transform* bar = progressSlider ? progressSlider->transform()->parent() : nullptr;
  if (!chain || !bar) return;
  float width = bar->gameObject()->rectTransform()->rect().width;
  std::vector<float> hx, bx, shares;
  BarLayout(width, &hx, &bx, &shares);
  size_t i = 0;
  for (const auto& [big, n] : chain->bigBtach_count_dic) {
    if (engine::GameObject* handle = ObjectPool::GetObject(kHandlePath)) {
      engine::RectTransform* rt = handle->rectTransform();
      // Pooled objects may carry settings from earlier use, so parent, scale and anchors are set
      // each time. Both anchors sit on the bar's left edge, which makes x a distance from that
      // edge.
      rt->SetParent(bar, false);
      handle->transform()->set_localScale({1, 1, 1});
      rt->set_anchorMin({0, 0});
      rt->set_anchorMax({0, 1});
      rt->set_offsetMin({0, 0});
      rt->set_offsetMax({rt->sizeDelta().x, 0});
      rt->set_sizeDelta({rt->sizeDelta().x, 0});
      rt->set_anchoredPosition({hx[i], 0});
      handles.push_back(handle);
    }
    if (engine::GameObject* bubble = ObjectPool::GetObject(kBubblePath)) {
      engine::RectTransform* rt = bubble->rectTransform();
      rt->SetParent(bar, false);
      bubble->transform()->set_localScale({1, 1, 1});
      rt->set_anchorMin({0, 0.5f});
      rt->set_anchorMax({0, 0.5f});
      rt->set_anchoredPosition({bx[i], 0});
      const std::string* path = nullptr;
      auto it = chain->bigBtach_MainBubblePath_dic.find(big);
      if (it != chain->bigBtach_MainBubblePath_dic.end()) path = &it->second;
      if (engine::Image* icon = At<engine::Image>(bubble->transform(), "icon"); icon && path)
        ImageExtensions::LoadSprite(icon, *path);
      // A bubble is tinted once progress reaches the end of its batch: with shares 0.3, 0.7 and 1
      // and progress 0.5, only the first is. White is set explicitly because a reused bubble may
      // still be tinted.
      if (auto* img = bubble->GetComponent<engine::Image>())
        img->set_color(shares[i] <= progress ? engine::Color{234 / 255.f, 174 / 255.f, 85 / 255.f, 1}
                                             : engine::Color::white());
      bubbles.push_back(bubble);
    }
    // Advances even when the pool returns null, so the index stays paired with the batch.
    ++i;
  }
  // The last batch ends at the far end of the bar, where no divider is needed, so its handle goes
  // back to the pool.
  if (!handles.empty()) {
    ObjectPool::Recycle(handles.back());
    handles.pop_back();
  }
  chain->RefreshNext();
}

void MainTaskView::OnHide() {
  if (ViewManager::IsOpenView(ViewType::CoinBalanceView)) ViewManager::HideView(ViewType::CoinBalanceView);
}

void MainTaskView::OnClickBack() {
  if (ViewManager::IsOpenView(kPath)) ViewManager::HideView(kPath);
}

// Reads the balance itself and ignores the argument, so OnRefresh can pass null.
void MainTaskView::ChangeMusicCoin(ArgPtr) {
  if (musicCoinNum) musicCoinNum->set_text(std::to_string(Currency::GetAmount(CurrencyID::MusicCoin)));
}

void MainTaskView::OpenNextItem() {
  if (!nextItem) return;
  // Refreshed before it is shown, so old content does not appear first.
  nextItem->OnRefresh();
  nextItem->gameObject()->SetActive(true);
}
