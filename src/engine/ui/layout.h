/*
 * Splits UI layout into measuring and placing, one axis at a time. Elements report minimum,
 * preferred and flexible sizes through ILayoutElement, and the LayoutUtility functions look up
 * such sizes for a rectangle. A LayoutGroup takes both roles: its size getters report what
 * measuring left in total_, and its SetLayout methods position children. That lets groups nest,
 * since an inner group offers sizes like any other element. Sizes are stored, not computed on
 * demand, so measuring has to come before reading them.
 */
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectTransform;

// Sizes an element offers to layout groups and fitters (negative: no opinion). The component with
// the highest priority on an object wins; among equals the largest value.
struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // An implementer that overrides none of these still states a minimum and preferred size of 0;
  // just the flexible sizes default to no opinion.
  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return 0; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return 0; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Overrides the sizes of its object (or takes it out of its parent's layout).
class LayoutElement : public UIBehaviour, public ILayoutElement {
 public:
  unsigned UIKinds() const override { return kLayoutElement; }
  // ILayoutElement is a second base unrelated to UIBehaviour, so a UIBehaviour pointer can't be
  // static_cast to it; this virtual call hands out the correctly adjusted pointer.
  ILayoutElement* AsLayoutElement() override { return this; }
  bool ignoreLayout = false;
  // -1 means no opinion, so a new LayoutElement states no size until a field is set to 0 or more.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1, flexibleWidth_ = -1,
        flexibleHeight_ = -1;
  // Higher than the interface's default of 0, which the groups here keep, so a size set here wins
  // over one computed by a group on the same object.
  int priority = 1;
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return priority; }
};

namespace LayoutUtility {
float GetMinSize(RectTransform* rect, int axis);
float GetPreferredSize(RectTransform* rect, int axis);
float GetFlexibleSize(RectTransform* rect, int axis);
}  // namespace LayoutUtility

// Places the active children of its object (those not ignoring layout).
class LayoutGroup : public UIBehaviour, public ILayoutElement {
 public:
  unsigned UIKinds() const override { return kLayoutGroup; }
  ILayoutElement* AsLayoutElement() override { return this; }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  void CalculateLayoutInputHorizontal() override;

  // These getters just read total_, so they return the result of the last calculation, and 0
  // before the first one.
  float minWidth() const override { return total_[0][0]; }
  float preferredWidth() const override { return total_[0][1]; }
  float flexibleWidth() const override { return total_[0][2]; }
  float minHeight() const override { return total_[1][0]; }
  float preferredHeight() const override { return total_[1][1]; }
  float flexibleHeight() const override { return total_[1][2]; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void CollectChildren();
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  std::vector<RectTransform*> rectChildren_;
  float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};  // [axis][min, preferred, flexible]
};

// Common part of rows and columns. The helpers take the axis being handled and the stacking
// direction separately, because either kind of group has to deal with two axes: the one its
// children follow each other on and the one across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float* min, float* pref,
                     float* flex) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public UIBehaviour {
 public:
  unsigned UIKinds() const override { return kLayoutSelf; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  // Each axis has its own mode, so a text box can keep its width (Unconstrained) and take its
  // height from its content (PreferredSize).
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // These share names with LayoutGroup's virtuals but don't override them, so a fitter has to be
  // called through its own type.
  void SetLayoutHorizontal();
  void SetLayoutVertical();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// Layout runs every frame before drawing; these force it at once for one subtree.
struct LayoutRebuilder {
  // Needed when code changes a layout and reads the resulting rectangles in the same frame, before
  // the regular pass has run.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Layout happens every frame anyway; kept so callers can say what they mean.
  static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine
