/*
 * Measures and arranges UI rectangles, finishing the widths before the heights. For each axis
 * CalcPass walks from the children up, so groups can add up sizes that are already known, and
 * ControlPass walks from the parent down, so children are arranged inside a rectangle that already
 * has its size. A group collects its children in the horizontal calculation; the later steps reuse
 * that list and the totals stored per axis, so the calculate calls must come before the matching
 * set calls. Groups and size fitters register with the UI system while enabled.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
float V(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetV(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

// Reads one size from the layout elements on an object. The highest priority wins and equal
// priorities take the larger value; a negative value means not given and does not count. With 50
// and 80 at priority 0 and -1 at priority 1 the result is 80, but 30 at priority 1 would win over
// both.
template <class Get>
float LayoutProperty(RectTransform* rect, Get get, float fallback, const UIRegistry& reg) {
  if (!rect) return 0;
  float value = fallback;
  int maxPriority = std::numeric_limits<int>::min();
  for (auto& c : rect->gameObject()->components()) {
    UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
    ILayoutElement* le = ub ? ub->AsLayoutElement() : nullptr;
    if (!le || !c->isActiveAndEnabled()) continue;
    int p = le->layoutPriority();
    if (p < maxPriority) continue;
    float prop = get(le);
    // Tested before maxPriority is raised, so an element that leaves this size open does not hide
    // those of lower priority.
    if (prop < 0) continue;
    if (p > maxPriority) {
      value = prop;
      maxPriority = p;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}

// The cast relies on kLayoutElement being reported by LayoutElement alone; other components that
// give sizes, such as Image, must not set that bit. Only the component's own enabled flag is
// tested, since CollectChildren has already checked that the object is active.
bool IgnoresLayout(const GameObject* go, const UIRegistry& reg) {
  for (auto& c : go->components())
    if (UIBehaviour* ub = UIBehaviour::From(c.get(), reg); ub && (ub->UIKinds() & UIBehaviour::kLayoutElement) &&
                                                           ub->enabled() &&
                                                           static_cast<LayoutElement*>(ub)->ignoreLayout)
      return true;
  return false;
}

// Tests the component's own enabled flag only, so the caller has to check that the object is
// active, as CalcPass does.
template <unsigned Kind>
bool Has(const GameObject* go, const UIRegistry& reg) {
  for (auto& c : go->components())
    if (UIBehaviour* ub = UIBehaviour::From(c.get(), reg); ub && ub->enabled() && (ub->UIKinds() & Kind)) return true;
  return false;
}
}  // namespace

namespace {
float MinSize(RectTransform* rect, int axis, const UIRegistry& reg) {
  return axis == 0 ? LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->minWidth(); }, 0, reg)
                   : LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->minHeight(); }, 0, reg);
}
// Never less than the minimum: a minimum of 100 with a preferred size of 60 gives 100.
float PreferredSize(RectTransform* rect, int axis, const UIRegistry& reg) {
  float mn = MinSize(rect, axis, reg);
  float pref = axis == 0 ? LayoutProperty(
                               rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0, reg)
                         : LayoutProperty(
                               rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0, reg);
  return std::max(mn, pref);
}
float FlexibleSize(RectTransform* rect, int axis, const UIRegistry& reg) {
  return axis == 0 ? LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0, reg)
                   : LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0, reg);
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) { return MinSize(rect, axis, UIRegistry::Current()); }
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
  return PreferredSize(rect, axis, UIRegistry::Current());
}
float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
  return FlexibleSize(rect, axis, UIRegistry::Current());
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() { UISystem::Current().AddLayoutController(this); }
void LayoutGroup::OnDisable() {
  // Find() can return null, in which case there is no system left to unregister from.
  if (UISystem* s = UISystem::Find()) s->RemoveLayoutController(this);
}
void LayoutGroup::OnDestroy() {
  if (UISystem* s = UISystem::Find()) s->RemoveLayoutController(this);
}

// Keeps the order of the transform's children, which becomes the order of arrangement. Children
// that are inactive, have no rect transform or ask to be ignored take no space and are not moved.
void LayoutGroup::CollectChildren() {
  rectChildren_.clear();
  for (Transform* t : transform()->children()) {
    if (!t->IsRect() || !t->gameObject()->activeInHierarchy() || IgnoresLayout(t->gameObject(), registry())) continue;
    rectChildren_.push_back(static_cast<RectTransform*>(t));
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

// Slots 0, 1 and 2 are the minimum, preferred and flexible size. Minimum and preferred include the
// padding, which SetChildrenAlongAxis has to take off again where it needs the bare content size.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  total_[axis][0] = min;
  total_[axis][1] = preferred;
  total_[axis][2] = flexible;
}

// Reads the alignment as a cell of a three by three grid counted row by row. Value 5 gives 1
// across (5 % 3 = 2) and 0.5 down (5 / 3 = 1).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Distance from the left or top edge to the content. In a width of 200 with 10 of padding on both
// sides, content of 100 leaves a surplus of 80; centred, it starts at 10 + 40 = 50. The surplus is
// negative when the content does not fit, and the content then overhangs according to the
// alignment.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = V(rectTransform()->size(), axis);
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rt, int axis, float pos) {
  SetChildAlongAxis(rt, axis, pos, V(rt->sizeDelta(), axis));
}

// Takes the position as a distance inwards from the parent's left or top edge. Both anchors are
// put on that edge, so sizeDelta on this axis is the child's real size.
void LayoutGroup::SetChildAlongAxis(RectTransform* rt, int axis, float pos, float size) {
  if (!rt) return;
  float edge = axis == 0 ? 0.f : 1.f;  // left or top edge of the parent
  Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), sd = rt->sizeDelta(), ap = rt->anchoredPosition();
  SetV(amin, axis, edge);
  SetV(amax, axis, edge);
  SetV(sd, axis, size);
  float pv = V(rt->pivot(), axis);
  // The anchored position refers to the pivot, and y points up while pos counts down. A child 40
  // high at pos 10 with pivot y 0.5 gets -10 - 20 = -30.
  SetV(ap, axis, axis == 0 ? pos + size * pv : -pos - size * (1 - pv));
  // Setters run only for values that differ, so a layout that has settled writes nothing. The
  // rectangle is read again for each comparison, so a size or position changed by an anchor setter
  // is put right here.
  if (amin != rt->anchorMin()) rt->set_anchorMin(amin);
  if (amax != rt->anchorMax()) rt->set_anchorMax(amax);
  if (sd != rt->sizeDelta()) rt->set_sizeDelta(sd);
  if (ap != rt->anchoredPosition()) rt->set_anchoredPosition(ap);
}

// ---- Horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float* min, float* pref, float* flex) const {
  // A child the group does not control counts with its present size as both minimum and preferred,
  // so it is never squeezed.
  if (!control) {
    *min = V(child->sizeDelta(), axis);
    *pref = *min;
    *flex = 0;
  } else {
    *min = MinSize(child, axis, registry());
    *pref = PreferredSize(child, axis, registry());
    *flex = FlexibleSize(child, axis, registry());
  }
  // Applies to uncontrolled children as well: they get a larger cell but keep their own size
  // inside it.
  if (expand) *flex = std::max(*flex, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  // True when the axis runs across the direction of stacking, such as the width of a vertical
  // group. Children then lie side by side in the measure, so the largest counts; along the
  // stacking direction sizes are added.
  bool alongOther = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float mn, pf, fx;
    GetChildSizes(child, axis, control, expand, &mn, &pf, &fx);
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pf + pad, totalPref);
      totalFlex = std::max(fx, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pf + spacing;
      totalFlex += fx;
    }
  }
  // The loop adds spacing after every child, so the last one is taken back. Children of 50 and 30
  // with spacing 5 and padding 10 make 10 + 55 + 35 - 5 = 95. An empty group has added none and
  // keeps just its padding.
  if (!alongOther && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPref -= spacing;
  }
  totalPref = std::max(totalMin, totalPref);
  SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

// Uses the totals stored by CalcAlongAxis for the same axis, with the same child list, so neither
// may change in between.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = V(rectTransform()->size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOther = isVertical ^ (axis == 1);
  int n = static_cast<int>(rectChildren_.size());
  auto childAt = [&](int i) { return rectChildren_[static_cast<size_t>(reverseArrangement ? n - 1 - i : i)]; };
  if (alongOther) {
    float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (int i = 0; i < n; ++i) {
      RectTransform* child = childAt(i);
      float mn, pf, fx;
      GetChildSizes(child, axis, control, expand, &mn, &pf, &fx);
      // Across the stack a flexible child fills the inner size, while others stop at their
      // preferred size. With an inner size of 180, a minimum of 50 and a preferred size of 100,
      // the result is 180 if flexible and 100 if not. A minimum larger than the inner size still
      // wins.
      float required = Mathf::Clamp(inner, mn, fx > 0 ? size : pf);
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float offsetInCell = (required - V(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexMultiplier = 0;
  float totalMin = total_[axis][0], totalPref = total_[axis][1], totalFlex = total_[axis][2];
  // Space beyond the preferred total goes to flexible children by weight: a surplus of 100 with
  // weights 1 and 3 adds 25 and 75. If none is flexible, the whole block is moved by the alignment
  // instead. GetStartOffset adds the padding itself, so it is taken out of the total first.
  float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = GetStartOffset(axis, totalPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (totalFlex > 0)
      itemFlexMultiplier = surplus / totalFlex;
  }
  // Below the preferred total, children shrink together from preferred towards minimum. With
  // totals of 100 and 200 and a size of 150 the factor is 0.5. Equal totals would divide by zero;
  // the factor then stays 0, which gives the same sizes because minimum and preferred are equal.
  float minMaxLerp = 0;
  if (totalMin != totalPref) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
  for (int i = 0; i < n; ++i) {
    RectTransform* child = childAt(i);
    float mn, pf, fx;
    GetChildSizes(child, axis, control, expand, &mn, &pf, &fx);
    float childSize = Mathf::LerpUnclamped(mn, pf, minMaxLerp) + fx * itemFlexMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      // An uncontrolled child is only placed within its cell; pos still advances by the whole
      // cell, so the following children are not affected by the child's own size.
      float offsetInCell = (childSize - V(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Fills the child list first, as CalcAlongAxis reads it. The vertical calculation does not
  // collect again and depends on this call.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  // Collects the children, whose number decides the columns below.
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren_.size());
  int minColumns, preferredColumns;
  int cc = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = cc;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up, so 7 children in 3 rows need 3 columns. The small subtraction keeps a quotient
    // that lands just above a whole number from adding a column.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(cc) - 0.001f));
  } else {
    // With no constraint the grid can shrink to one column and prefers a roughly square shape: 10
    // children give 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // One spacing is taken off because n columns have n - 1 gaps: 3 cells of 100 with spacing 10
  // need 320 plus padding. The flexible size of -1 is a value that LayoutProperty treats as not
  // given.
  SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren_.size());
  int cc = std::max(1, constraintCount);
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cc) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = cc;
  } else {
    // The number of rows depends on the present width, so the horizontal control pass must have
    // run. Adding one spacing makes up for the gap the last column does not need: a width of 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns, and 0.001 absorbs
    // rounding.
    float width = rectTransform()->size().x;
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int count = static_cast<int>(rectChildren_.size());
  // Placing waits for the second pass because with a vertical start axis the column of a cell
  // depends on how many rows fit the height.
  if (axis == 0) {
    // Sizes only; the vertical pass places the cells.
    for (RectTransform* c : rectChildren_) {
      Vector2 sd = c->sizeDelta();
      if (c->anchorMin() != Vector2(0, 1)) c->set_anchorMin({0, 1});
      if (c->anchorMax() != Vector2(0, 1)) c->set_anchorMax({0, 1});
      if (sd != cellSize) c->set_sizeDelta(cellSize);
    }
    return;
  }
  Vector2 size = rectTransform()->size();
  int cellCountX = 1, cellCountY = 1;
  int cc = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = cc;
    // Division rounded up: 7 children in 3 columns take 3 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = cc;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the count is treated as unlimited and is cut
    // down to the number of children further on.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  // Splits the corner into two flags: cornerX is 1 for the right side and cornerY is 1 for the
  // bottom.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the cells in use rather than those that would fit, so that two children in a grid
    // with room for five columns are aligned as a block of two.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1,
                         std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1,
                         std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index inside the used block. With four children, three per row and a right-hand
    // corner, child 3 has px 0 and moves to column 2, so a part-filled row starts from the right.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* c = rectChildren_[static_cast<size_t>(i)];
    // Sets position and size on both axes, so this pass alone decides where a cell ends up.
    SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::OnEnable() { UISystem::Current().AddLayoutController(this); }
void ContentSizeFitter::OnDisable() {
  if (UISystem* s = UISystem::Find()) s->RemoveLayoutController(this);
}
void ContentSizeFitter::OnDestroy() {
  if (UISystem* s = UISystem::Find()) s->RemoveLayoutController(this);
}

// Sizes the object from the layout elements on itself, for instance a group's totals, which the
// calculation pass of the same axis must have brought up to date.
void ContentSizeFitter::SetLayoutHorizontal() {
  if (horizontalFit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  float s =
      horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 0) : LayoutUtility::GetPreferredSize(rt, 0);
  // The tolerance avoids writing the size again for mere rounding differences.
  if (std::fabs(rt->size().x - s) > 1e-4f) rt->SetSizeWithCurrentAnchors(0, s);
}

void ContentSizeFitter::SetLayoutVertical() {
  if (verticalFit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  float s = verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 1) : LayoutUtility::GetPreferredSize(rt, 1);
  if (std::fabs(rt->size().y - s) > 1e-4f) rt->SetSizeWithCurrentAnchors(1, s);
}

// ---- Rebuild ----

namespace {
// Goes down only through objects with an enabled layout group, children before parent, because a
// group's totals are built from the sizes its children report. Then all active layout elements on
// the object are calculated, not just the group.
void CalcPass(RectTransform* rt, int axis, const UIRegistry& reg) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy()) return;
  if (Has<UIBehaviour::kLayoutGroup>(go, reg))
    for (Transform* t : rt->children())
      if (t->IsRect()) CalcPass(static_cast<RectTransform*>(t), axis, reg);
  for (auto& c : go->components()) {
    UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
    ILayoutElement* le = ub ? ub->AsLayoutElement() : nullptr;
    if (!le || !c->isActiveAndEnabled()) continue;
    if (axis == 0)
      le->CalculateLayoutInputHorizontal();
    else
      le->CalculateLayoutInputVertical();
  }
}

// The order matters: fitters first, so that the group arranges its children in the fitted size,
// then the group, and last the children, which by then have received their own size. Without an
// enabled group the walk ends here. The casts rely on kLayoutSelf being reported by
// ContentSizeFitter alone and kLayoutGroup by LayoutGroup types alone.
void ControlPass(RectTransform* rt, int axis, const UIRegistry& reg) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy()) return;
  bool group = false;
  for (auto& c : go->components())
    if (UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
        ub && (ub->UIKinds() & UIBehaviour::kLayoutSelf) && ub->enabled()) {
      auto* f = static_cast<ContentSizeFitter*>(ub);
      axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
    }
  for (auto& c : go->components())
    if (UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
        ub && (ub->UIKinds() & UIBehaviour::kLayoutGroup) && ub->enabled()) {
      auto* g = static_cast<LayoutGroup*>(ub);
      group = true;
      axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
    }
  if (group)
    for (Transform* t : rt->children())
      if (t->IsRect()) ControlPass(static_cast<RectTransform*>(t), axis, reg);
}
}  // namespace

// Does nothing for a null or inactive root. Widths are applied before heights are calculated
// because a height may follow from the width, as with the rows of an unconstrained grid; swapping
// the middle two calls would measure heights against old widths.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->gameObject()->activeInHierarchy()) return;
  const UIRegistry& reg = UIRegistry::Current();
  CalcPass(root, 0, reg);
  ControlPass(root, 0, reg);
  CalcPass(root, 1, reg);
  ControlPass(root, 1, reg);
}

}  // namespace engine
