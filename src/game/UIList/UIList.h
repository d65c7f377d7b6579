#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UIList/UIComponent.h"
#include "UIList/UIListElement.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

struct Padding {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The recycled scrolling grid on a scroll view's content: it keeps only the item objects that fill
// the viewport plus two lines on each side, places them on a fixed cell grid, and as the content
// scrolls re-binds free items to the indexes that came into the window.
class UIList : public engine::Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class HorizontalSort { LeftToRight = 0, RightToLeft = 1 };
  enum class VerticalSort { TopToBottom = 0, BottomToTop = 1 };

  static constexpr int EXPAND_SIZE = 2;

  engine::RectTransform* ViewPort = nullptr;
  std::vector<UIComponent*> uiComponents;  // recycled item components
  ::Padding Padding;
  engine::Vector2 CellSize{100, 100};
  float ExtraSize = 290;
  std::vector<int> BannerIdx;
  int bannerCount = 0;  // not read
  int bannerTypeCount = 0;
  bool ifRenderBanner = false;
  engine::Vector2 Spacing{0, 0};
  Axis StartAxis = Axis::Vertical;
  HorizontalSort HorizontalSortSequence = HorizontalSort::LeftToRight;
  VerticalSort VerticalSortSequence = VerticalSort::TopToBottom;
  int ConstraintCount = 1;
  bool PreviewInEditor = true;
  std::function<void(int, UIComponent*)> ItemRenderHandle;  // not called by this list

  // Binds the list to an item template and a count and shows the start of the list.
  void BindItems(const std::string& obj, int itemNum);
  void RefreshItem();
  void RefreshAllItem();
  void JumpToIndex(int index);
  void JumpToIndexOffset(int index, float offset);
  engine::Vector2 GetItemPosition(int index) const;
  float GetContentMoveX(int index) const;
  float GetContentMoveY(int index) const;

  engine::RectTransform* RectTransform();
  engine::Vector2 ViewPortSize() const;
  int ItemNum() const { return _itemNum; }
  void set_ItemNum(int n);
  std::vector<UIListElement*> GetRendererElements();
  void GetRendererIndexRange(int curIndex, int& min, int& max) const;
  void ClearResetAll();
  void RecycleToPool(UIComponent* com);

  // Banner and recommendation modes (no caller uses them).
  void BindItemsRenderHandleWithBanner(const std::string& obj, const std::vector<std::string>& bannerList, int itemNum,
                                       int BannerCount, const std::string& componentType);
  void BindItemsRenderHandleWithRecommend(const std::string& obj, int itemNum, int addtionalNum);
  int FindBannerPos(int targetIdx) const;

  // Inspection.
  int elementsNum() const { return _elementsNum; }
  engine::Vector2 contentSize() const { return _contentSize; }
  const std::vector<UIListElement>& listElements() const { return _listElements; }

 protected:
  void Update() override;

 private:
  int LinesFor(int n) const;
  void ComputeElementsNum();
  engine::Vector2 ContentSizeFor(int n) const;
  void CountChanged();
  void MoveToStart();
  int CurrentIndex() const;
  UIListElement* FreeSlot();
  void MakeSlots(const std::string& obj, size_t count);
  void Dispose();

  engine::RectTransform* _rectTransform = nullptr;
  engine::Vector2 _contentSize;
  int _elementsNum = 0;
  std::vector<UIListElement> _listElements, _bannerElements;
  engine::GameObject* recommObj = nullptr;
  float _lastMoveX = 0, _lastMoveY = 0;
  bool _openSync = false;
  int _itemNum = 0, _addtionalNum = 0, _bannerNum = 0;
  std::string _componentType;
  std::string template_;
};
