/*
 * Shows a long list through a small set of slots that are re-bound as the content scrolls. A bind
 * works out the slot count from the viewport and fills the slots from the pool or the template;
 * CountChanged then sizes the content, moves it to the start and refreshes. After that, Update
 * refreshes whenever the content position differs from the one RefreshItem stored last.
 * ContentSizeFor, CurrentIndex and GetItemPosition rest on the same cell arithmetic and must be
 * changed together.
 */
#include "UIList/UIList.h"

#include <algorithm>
#include <cmath>

#include "Base/ObjectPool.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"

using engine::Vector2;

namespace {

int Trunc(float v) { return static_cast<int>(v); }  // towards zero

}  // namespace

engine::RectTransform* UIList::RectTransform() {
  if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
  return _rectTransform;
}

// Without a viewport the size is zero, which leaves ComputeElementsNum with just its four spare
// lines.
Vector2 UIList::ViewPortSize() const {
  if (!ViewPort) return {0, 0};
  return ViewPort->size();
}

int UIList::LinesFor(int n) const {
  // A count of zero or less is treated as one column, which also keeps the division valid.
  int cc = std::max(1, ConstraintCount);
  // Rounds up, so a partly filled line counts: 7 items in 3 columns give (7 + 2) / 3 = 3 lines.
  return (n + cc - 1) / cc;
}

void UIList::ComputeElementsNum() {
  Vector2 vp = ViewPortSize();
  int cc = std::max(1, ConstraintCount);
  float a = StartAxis == Axis::Vertical ? vp.y - Padding.Top : vp.x - Padding.Left;
  float step = StartAxis == Axis::Vertical ? CellSize.y + Spacing.y : CellSize.x + Spacing.x;
  // A viewport 500 high with 100-high cells, no spacing or padding and one column gives 5 lines,
  // and with the 4 spare ones 9 slots. A step of zero or less would make the division meaningless,
  // so it counts as no lines.
  int lines = step > 0 ? static_cast<int>(std::ceil(a / step)) : 0;
  _elementsNum = cc * (std::max(0, lines) + 4);
}

Vector2 UIList::ContentSizeFor(int n) const {
  Vector2 vp = ViewPortSize();
  int cc = std::max(1, ConstraintCount);
  int lines = LinesFor(n);
  if (StartAxis == Axis::Vertical) {
    float w = Padding.Left + Padding.Right + cc * CellSize.x + std::max(0, cc - 1) * Spacing.x;
    // Spacing lies only between lines: 10 lines of 100 with spacing 10 need 1000 + 90 = 1090. The
    // result is never lower than the viewport, even for an empty list.
    float h = Padding.Top + Padding.Bottom + lines * CellSize.y + std::max(0, lines - 1) * Spacing.y;
    if (ifRenderBanner) h += _bannerNum * ExtraSize;
    return {w, std::max(h, vp.y)};
  }
  if (n <= 0) return {0, 0};
  float w = Padding.Left + Padding.Right + lines * CellSize.x + std::max(0, lines - 1) * Spacing.x;
  float h = Padding.Top + Padding.Bottom + cc * CellSize.y + std::max(0, cc - 1) * Spacing.y;
  return {std::max(w, vp.x), h};
}

// Tops the slots up to count and leaves existing ones alone. Pooled components are used first, and
// OnInit runs only for objects instantiated here, so a reused item is not initialised twice.
void UIList::MakeSlots(const std::string& obj, size_t count) {
  while (_listElements.size() < count) {
    UIComponent* com = nullptr;
    bool fresh = false;
    if (!uiComponents.empty()) {
      com = uiComponents.front();
      uiComponents.erase(uiComponents.begin());
    } else {
      engine::GameObject* go = engine::Templates::Instantiate(obj, transform());
      com = go ? go->GetComponent<UIComponent>() : nullptr;
      if (!com) {
        engine::Log::Error("UIList: the item template has no UIComponent: " + obj);
        if (go) engine::DestroyImmediate(go);
        // Leaving is needed because the loop could not reach count with a template that yields no
        // component; the list then works with the slots it has.
        return;
      }
      fresh = true;
    }
    com->transform()->SetParent(transform(), false);
    if (fresh) com->OnInit();
    if (engine::RectTransform* rt = com->gameObject()->rectTransform()) {
      // Both anchors sit at the top left corner, the origin GetItemPosition measures from.
      rt->set_anchorMin({0, 1});
      rt->set_anchorMax({0, 1});
      rt->set_sizeDelta(CellSize);
    }
    UIListElement slot;
    slot.Com = com;
    slot.IsRenderer = true;  // so that CloseRender hides it
    slot.CloseRender();
    _listElements.push_back(slot);
  }
}

void UIList::BindItems(const std::string& obj, int itemNum) {
  ifRenderBanner = false;
  template_ = obj;
  ComputeElementsNum();
  // Closing every slot makes RefreshItem bind them all again; a slot still showing an index would
  // be skipped and keep its old data.
  for (UIListElement& e : _listElements) e.CloseRender();
  MakeSlots(obj, static_cast<size_t>(_elementsNum));
  _itemNum = itemNum;
  CountChanged();
}

// The order matters: MoveToStart needs the new content size for the reversed directions, and
// RefreshItem derives its window from the position set there.
void UIList::CountChanged() {
  _contentSize = ContentSizeFor(_itemNum + _addtionalNum);
  engine::RectTransform* rt = RectTransform();
  rt->SetSizeWithCurrentAnchors(0, _contentSize.x);
  rt->SetSizeWithCurrentAnchors(1, _contentSize.y);
  MoveToStart();
  RefreshItem();
  _openSync = _itemNum > 0;
}

void UIList::MoveToStart() {
  engine::RectTransform* rt = RectTransform();
  Vector2 p = rt->anchoredPosition();
  Vector2 vp = ViewPortSize();
  if (StartAxis == Axis::Vertical)
    p.y = VerticalSortSequence == VerticalSort::TopToBottom ? 0 : _contentSize.y - vp.y;
  else
    p.x = HorizontalSortSequence == HorizontalSort::LeftToRight ? 0 : -(_contentSize.x - vp.x);
  rt->set_anchoredPosition(p);
}

// Scrolls back to the start as well. An equal count returns early, so data that changed under the
// same count needs RefreshAllItem. No slots are made here, since their number depends on the
// viewport, so a bind has to come first.
void UIList::set_ItemNum(int n) {
  if (n == _itemNum) return;
  for (UIListElement& e : _listElements) e.CloseRender();
  _itemNum = n;
  CountChanged();
}

// Gives the first index of the line at the viewport's leading edge. With 3 columns, a step of 110,
// no padding and y = 250, that is 3 * 2 = 6.
int UIList::CurrentIndex() const {
  int cc = std::max(1, ConstraintCount);
  // The cast is there because RectTransform() fills its cache on first use.
  Vector2 p = const_cast<UIList*>(this)->RectTransform()->anchoredPosition();
  Vector2 vp = ViewPortSize();
  if (StartAxis == Axis::Vertical) {
    float step = CellSize.y + Spacing.y;
    if (step <= 0) return 0;
    if (VerticalSortSequence == VerticalSort::TopToBottom) {
      int c = cc * Trunc((p.y - Padding.Top) / step);
      if (ifRenderBanner) c -= Trunc(c / 20.f);
      return c;
    }
    return cc * Trunc((_contentSize.y - p.y - vp.y + Padding.Bottom) / step);
  }
  float step = CellSize.x + Spacing.x;
  if (step <= 0) return 0;
  if (HorizontalSortSequence == HorizontalSort::LeftToRight) return cc * Trunc((-p.x - Padding.Left) / step);
  return cc * Trunc((_contentSize.x + p.x - vp.x + Padding.Right) / step);
}

UIListElement* UIList::FreeSlot() {
  for (UIListElement& e : _listElements)
    if (!e.IsRenderer && e.Com) return &e;
  return nullptr;
}

// Moves the window of shown indexes to the current scroll position. With 9 slots and one column, a
// first visible index of 10 gives the window 8 to 16. Slots whose index stays inside keep their
// binding, so SetData runs only for indexes that come in.
void UIList::RefreshItem() {
  int cc = std::max(1, ConstraintCount);
  int min = CurrentIndex() - EXPAND_SIZE * cc;
  int max = min + _elementsNum - 1;
  // Slots that left the window are released before the loop below, which needs them for the new
  // indexes.
  for (UIListElement& e : _listElements)
    if (e.IsRenderer && (e.Index < min || e.Index > max)) e.CloseRender();
  for (UIListElement& e : _bannerElements)
    if (e.IsRenderer && (e.Index < min || e.Index > max)) e.CloseRender();
  for (int i = min; i <= max; ++i) {
    // The window starts two lines early, so it runs below zero at the start of the list and can
    // pass the end.
    if (i < 0 || i >= _itemNum + _addtionalNum) continue;
    bool shown = false;
    for (UIListElement& e : _listElements)
      if (e.IsRenderer && e.Index == i) shown = true;
    for (UIListElement& e : _bannerElements)
      if (e.IsRenderer && e.Index == i) shown = true;
    if (shown) continue;
    // The index just after the last item stands for the extra object, which is fetched once and
    // then kept for later refreshes.
    if (i == _itemNum && _addtionalNum != 0) {
      if (!recommObj) recommObj = ObjectPool::GetObject("MostPopular");
      if (recommObj) {
        recommObj->transform()->SetParent(transform(), false);
        if (auto* rt = recommObj->rectTransform()) rt->set_anchoredPosition(GetItemPosition(i));
        recommObj->SetActive(true);
      }
      continue;
    }
    if (ifRenderBanner) {
      auto at = std::find(BannerIdx.begin(), BannerIdx.end(), i);
      if (at != BannerIdx.end()) {
        size_t pos = static_cast<size_t>(at - BannerIdx.begin());
        size_t slot = bannerTypeCount > 0 ? pos % static_cast<size_t>(bannerTypeCount) : 0;
        if (slot < _bannerElements.size() && !_bannerElements[slot].IsRenderer && _bannerElements[slot].Com) {
          UIListElement& e = _bannerElements[slot];
          if (auto* rt = e.Com->gameObject()->rectTransform()) rt->set_anchoredPosition(GetItemPosition(i));
          e.OpenRender(i);
          e.Com->SetData(i);
        }
        continue;
      }
    }
    UIListElement* slot = FreeSlot();
    if (!slot) continue;
    // The item is placed and its slot opened before SetData, so its object has been activated and
    // positioned by the time it loads its data.
    if (auto* rt = slot->Com->gameObject()->rectTransform()) rt->set_anchoredPosition(GetItemPosition(i));
    slot->OpenRender(i);
    slot->Com->SetData(i);
  }
  // Update compares against these values, so a refresh at an unchanged position is not repeated
  // every frame.
  Vector2 p = RectTransform()->anchoredPosition();
  _lastMoveX = p.x;
  _lastMoveY = p.y;
}

void UIList::RefreshAllItem() {
  for (UIListElement& e : _listElements)
    if (e.IsRenderer && e.Com) e.Com->SetData(e.Index);
}

Vector2 UIList::GetItemPosition(int i) const {
  int cc = std::max(1, ConstraintCount);
  if (StartAxis == Axis::Vertical) {
    int column = i % cc, line = i / cc;
    float x = Padding.Left + column * (CellSize.x + Spacing.x) + CellSize.x / 2;
    float y = VerticalSortSequence == VerticalSort::TopToBottom
                  ? -(Padding.Top + line * (CellSize.y + Spacing.y) + CellSize.y / 2)
                  : Padding.Bottom - _contentSize.y + line * (CellSize.y + Spacing.y) + CellSize.y / 2;
    return {x, y};
  }
  int column = i / cc, row = i % cc;
  float y = -(Padding.Top + row * (CellSize.y + Spacing.y) + CellSize.y / 2);
  float x = HorizontalSortSequence == HorizontalSort::LeftToRight
                ? Padding.Left + column * (CellSize.x + Spacing.x) + CellSize.x / 2
                : _contentSize.x - Padding.Right - column * (CellSize.x + Spacing.x) - CellSize.x / 2;
  return {x, y};
}

float UIList::GetContentMoveY(int index) const {
  return Padding.Top + (index / std::max(1, ConstraintCount)) * (CellSize.y + Spacing.y);
}

// Negative because the content moves left to bring later columns into view, matching the -p.x in
// CurrentIndex.
float UIList::GetContentMoveX(int index) const {
  return -(Padding.Left + (index / std::max(1, ConstraintCount)) * (CellSize.x + Spacing.x));
}

void UIList::JumpToIndex(int index) { JumpToIndexOffset(index, 0); }

// Only moves the content; the items follow when Update notices the new position. The offset is
// added to the raw coordinate, so a positive one scrolls further on a vertical list and back on a
// horizontal one.
void UIList::JumpToIndexOffset(int index, float offset) {
  if (index >= _itemNum) {
    engine::Log::Error("超出索引范围:下标" + std::to_string(index) + "  item数量" + std::to_string(_itemNum));
    return;
  }
  engine::RectTransform* rt = RectTransform();
  Vector2 p = rt->anchoredPosition();
  if (StartAxis == Axis::Vertical)
    p.y = GetContentMoveY(index) + offset;
  else
    p.x = GetContentMoveX(index) + offset;
  rt->set_anchoredPosition(p);
}

// The pointers lead into the slot vectors, so they hold only until slots are added or disposed of.
std::vector<UIListElement*> UIList::GetRendererElements() {
  std::vector<UIListElement*> out;
  for (UIListElement& e : _listElements)
    if (e.IsRenderer) out.push_back(&e);
  for (UIListElement& e : _bannerElements)
    if (e.IsRenderer) out.push_back(&e);
  return out;
}

// The same window as in RefreshItem, not clamped to the list: index 0 with one column and 9 slots
// gives -2 to 6.
void UIList::GetRendererIndexRange(int curIndex, int& min, int& max) const {
  min = curIndex - EXPAND_SIZE * std::max(1, ConstraintCount);
  max = min + _elementsNum - 1;
}

void UIList::RecycleToPool(UIComponent* com) {
  if (!com) return;
  if (com->gameObject()->name() == "Banner") return;
  uiComponents.push_back(com);
}

void UIList::Dispose() {
  for (std::vector<UIListElement>* list : {&_listElements, &_bannerElements})
    for (UIListElement& e : *list) {
      if (!e.Com) continue;
      // Hiding has to come first, since CloseRender reaches the object through Com.
      e.CloseRender();
      if (e.Com->gameObject()->name() == "Banner")
        engine::Destroy(e.Com->gameObject());
      else
        uiComponents.push_back(e.Com);
      e.Com = nullptr;
    }
  _listElements.clear();
  _bannerElements.clear();
}

void UIList::ClearResetAll() {
  ItemRenderHandle = nullptr;
  Dispose();
  // Keeps Update from refreshing while there are no slots, until CountChanged turns it on again.
  _openSync = false;
  RectTransform()->SetSizeWithCurrentAnchors(0, 0);
  RectTransform()->SetSizeWithCurrentAnchors(1, 0);
  _contentSize = {0, 0};
}

void UIList::BindItemsRenderHandleWithBanner(const std::string& obj, const std::vector<std::string>& bannerList,
                                             int itemNum, int BannerCount, const std::string& componentType) {
  ifRenderBanner = true;
  Dispose();
  _componentType = componentType;
  template_ = obj;
  ComputeElementsNum();
  MakeSlots(obj, static_cast<size_t>(_elementsNum + 1));
  _itemNum = itemNum;
  _bannerNum = BannerCount;
  bannerTypeCount = static_cast<int>(bannerList.size());
  BannerIdx.clear();
  // Every 21st index is a banner, leaving 20 between two of them: 50 items give 0, 21 and 42.
  for (int i = 0; i <= _itemNum; i += 21) BannerIdx.push_back(i);
  CountChanged();
}

void UIList::BindItemsRenderHandleWithRecommend(const std::string& obj, int itemNum, int addtionalNum) {
  // Set before the bind, because CountChanged includes it in the content size.
  _addtionalNum = addtionalNum;
  BindItems(obj, itemNum);
}

// Returns a position in BannerIdx, not a list index: with 0, 21 and 42, target 30 gives 1, the
// first entry less than 20 away.
int UIList::FindBannerPos(int targetIdx) const {
  for (size_t i = 0; i < BannerIdx.size(); ++i)
    if (BannerIdx[i] < targetIdx + 20 && BannerIdx[i] > targetIdx - 20) return static_cast<int>(i);
  return -1;
}

void UIList::Update() {
  if (!_openSync) return;
  Vector2 p = RectTransform()->anchoredPosition();
  bool moved = StartAxis == Axis::Vertical ? p.y != _lastMoveY : p.x != _lastMoveX;
  if (moved) RefreshItem();
}
