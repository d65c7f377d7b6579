/*
 * Turns the registered canvases into one flat list of elements in drawing order. Build fits root
 * canvases to the screen, collects layers from canvases and free particle systems, sorts them,
 * then has WalkLayer go down each canvas with an explicit stack instead of recursion. Matrices,
 * alpha, group flags and clips flow from parent to child through entries of inherited_, which a
 * stacked node finds by index. These buffers are shared scratch space, cleared for each layer, so
 * one walk must end before the next begins.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

// The parent's origin lies at its pivot, so its lower left corner is at -ppivot * psize and
// anchors count from there. With a parent 800 wide, pivot 0.5, anchors 0 to 1, sizeDelta.x -100
// and own pivot 0.5, the width is 700 and x is -400 + 400 + 0 = 0, which is centred.
Affine2 LocalMatrixIn(const Transform* t, Vector2 psize, Vector2 ppivot, Vector2* size, Vector2* pivot) {
  Vector2 pos;
  if (t->IsRect()) {
    auto* rt = static_cast<const RectTransform*>(t);
    Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), pv = rt->pivot(), sd = rt->sizeDelta();
    Vector2 sz{(amax.x - amin.x) * psize.x + sd.x, (amax.y - amin.y) * psize.y + sd.y};
    float ax = amin.x + (amax.x - amin.x) * pv.x, ay = amin.y + (amax.y - amin.y) * pv.y;
    Vector2 ap = rt->anchoredPosition();
    pos = {-ppivot.x * psize.x + ax * psize.x + ap.x, -ppivot.y * psize.y + ay * psize.y + ap.y};
    *size = sz;
    *pivot = pv;
  } else {
    // The zero size handed on here means that anchors of a rectangle below a plain transform add
    // nothing, and its size is its sizeDelta alone.
    Vector3 lp = t->localPosition();
    pos = {lp.x, lp.y};
    *size = {};
    *pivot = {};
  }
  Vector3 e = t->localEulerAngles(), s = t->localScale();
  float sx = s.x, sy = s.y;
  // Turns about x and y are flattened into a scale without perspective: 60 degrees about y halves
  // the width, 180 mirrors it.
  if (e.y != 0) sx *= std::cos(e.y * Mathf::PI / 180.f);
  if (e.x != 0) sy *= std::cos(e.x * Mathf::PI / 180.f);
  if (e.z == 0) return {sx, 0, 0, sy, pos.x, pos.y};
  return Affine2::TRS(pos, e.z, {sx, sy});
}

void UITree::AddCanvas(Canvas* c) {
  // A canvas listed twice would become two layers and be drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UITree::RemoveCanvas(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

namespace {
// The search starts at the parent, so a canvas never finds itself; null marks a root canvas.
// Disabled canvases are passed over.
Canvas* ParentCanvas(const Canvas* c) {
  const UIRegistry& reg = UIRegistry::Current();
  for (Transform* t = c->transform()->parent(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto& comp : go->components())
      if (UIBehaviour* ub = UIBehaviour::From(comp.get(), reg);
          ub && (ub->UIKinds() & UIBehaviour::kCanvas) && ub->enabled())
        return static_cast<Canvas*>(ub);
  }
  return nullptr;
}

// Unlike ParentCanvas this tests t itself too, because a particle system may sit on the canvas
// object.
bool UnderCanvas(const Transform* t) {
  const UIRegistry& reg = UIRegistry::Current();
  for (; t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (UIBehaviour* ub = UIBehaviour::From(comp.get(), reg);
          ub && (ub->UIKinds() & UIBehaviour::kCanvas) && ub->enabled())
        return true;
  return false;
}

// Clips stay upright rectangles: the four corners are moved to the screen and their bounding box
// is taken, so a 100 by 100 mask turned 45 degrees clips to about 141 by 141.
ScreenClip Intersect(const ScreenClip& a, const Affine2& world, const Rect& r) {
  Vector2 c[4] = {world.Apply({r.xMin(), r.yMin()}), world.Apply({r.xMin(), r.yMax()}),
                  world.Apply({r.xMax(), r.yMax()}), world.Apply({r.xMax(), r.yMin()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (a.enabled) {
    x0 = std::max(x0, a.rect.xMin()), y0 = std::max(y0, a.rect.yMin());
    x1 = std::min(x1, a.rect.xMax()), y1 = std::min(y1, a.rect.yMax());
  }
  ScreenClip out;
  out.enabled = true;
  // Rectangles that do not meet give a zero size with the clip still enabled, which differs from
  // having no clip.
  out.rect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  return out;
}
}  // namespace

// Blends the two ratios in log space, so doubling one side and halving the other cancel out at
// 0.5. For a reference of 800 by 600 on a 1600 by 600 screen, lw is 1 and lh is 0: match 0 gives
// 2, match 1 gives 1, and 0.5 gives about 1.41.
float CanvasScaler::ComputeScale(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.f;
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

// Size times scale must equal the screen: 1600 by 600 at scale 2 gives a canvas of 800 by 300
// units. With the pivot centred, the position (w / 2, h / 2) puts its lower left corner at the
// screen's origin. Setters run only for values that differ.
bool UITree::FitRootCanvas(Canvas* c, float w, float h) {
  RectTransform* rt = c->rectTransform();
  if (!rt) return false;
  auto* scaler = c->GetComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->ComputeScale(w, h) : 1.f;
  Vector2 size{w / s, h / s};
  bool changed = false;
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->set_pivot({0.5f, 0.5f}), changed = true;
  if (rt->anchorMin() != Vector2(0.5f, 0.5f)) rt->set_anchorMin({0.5f, 0.5f}), changed = true;
  if (rt->anchorMax() != Vector2(0.5f, 0.5f)) rt->set_anchorMax({0.5f, 0.5f}), changed = true;
  if (rt->sizeDelta() != size) rt->set_sizeDelta(size), changed = true;
  if (rt->anchoredPosition() != Vector2(w / 2, h / 2)) rt->set_anchoredPosition({w / 2, h / 2}), changed = true;
  if (rt->localScale() != Vector3(s, s, 1)) rt->set_localScale({s, s, 1}), changed = true;
  if (rt->localEulerAngles() != Vector3()) rt->set_localEulerAngles({}), changed = true;
  return changed;
}

void UITree::FitRoots(float w, float h) {
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && !ParentCanvas(c)) FitRootCanvas(c, w, h);
}

// Indices are gathered from the leaf up and stored from the root down: 2 under 1 is read as {2, 1}
// and kept as {1, 2}. Layers that differ only below the 24th level compare equal and keep their
// insertion order.
void UITree::MakePath(Transform* t, Layer& l) {
  int16_t rev[64];
  int n = 0;
  for (Transform* p = t; p && n < 64; p = p->parent()) rev[n++] = static_cast<int16_t>(p->GetSiblingIndex());
  l.pathLen = std::min(n, 24);
  for (int i = 0; i < l.pathLen; ++i) l.path[i] = rev[n - 1 - i];
}

void UITree::Build(std::vector<UIElement>& out, float screenW, float screenH) {
  out.clear();
  layers_.clear();
  if (inherited_.capacity() < 512) {  // room for a large tree up front: the walks then allocate nothing
    inherited_.reserve(512);
    stack_.reserve(512);
  }
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled()) continue;
    Canvas* parent = ParentCanvas(c);
    if (!parent) {
      FitRootCanvas(c, screenW, screenH);
    } else if (!c->overrideSorting) {
      // Such a nested canvas is drawn in place by the walk of the layer that holds it.
      continue;
    }
    Layer l{c, nullptr, c->sortingOrder, {}, 0};
    MakePath(c->transform(), l);
    layers_.push_back(l);
  }
  for (const Component* comp : ParticleRegistry::Current().all) {
    auto* ps = static_cast<ParticleSystem*>(const_cast<Component*>(comp));
    // Systems under a canvas are left to WalkLayer; a layer here would draw them a second time.
    if (ps->particleCount() == 0 || !ps->isActiveAndEnabled() || UnderCanvas(ps->transform())) continue;
    Layer l{nullptr, ps, ps->renderer.sortingOrder, {}, 0};
    MakePath(ps->transform(), l);
    layers_.push_back(l);
  }
  // A stable insertion sort: there are few layers, and it needs no buffer (a frame allocates nothing).
  auto before = [](const Layer& a, const Layer& b) {
    if (a.order != b.order) return a.order < b.order;
    // A path that is the start of another sorts first, so at equal order an outer canvas {1} draws
    // before the one nested at {1, 2}.
    return std::lexicographical_compare(a.path, a.path + a.pathLen, b.path, b.path + b.pathLen);
  };
  for (size_t i = 1; i < layers_.size(); ++i)
    for (size_t j = i; j > 0 && before(layers_[j], layers_[j - 1]); --j) std::swap(layers_[j], layers_[j - 1]);
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].canvas) {
      WalkLayer(layers_[i], static_cast<int>(i), out);
      continue;
    }
    // Clip and alpha keep their defaults, as no canvas, mask or group applies here.
    UIElement& e = out.emplace_back();
    e.particles = layers_[i].particles;
    e.world = e.particles->transform()->LocalToWorld();
    e.blocksRaycasts = false;
    e.layer = static_cast<int>(i);
  }
}

void UITree::WalkLayer(const Layer& layer, int layerIndex, std::vector<UIElement>& out) {
  Transform* root = layer.canvas->transform();
  // State inherited from above the layer: groups and masks of the ancestors.
  float alpha = 1;
  bool blocks = true, interactable = true, groupsDone = false;
  ScreenClip clip;
  const UIRegistry& reg = UIRegistry::Current();
  const auto& systems = ParticleRegistry::Current().all;
  // The walk starts at the layer's canvas, so an override canvas must collect here what lies above
  // it. Two groups of alpha 0.5 give 0.25. ignoreParentGroups ends the collecting of groups
  // farther up, but masks still narrow the clip.
  for (Transform* p = root->parent(); p; p = p->parent()) {
    for (auto& comp : p->gameObject()->components()) {
      UIBehaviour* ub = UIBehaviour::From(comp.get(), reg);
      if (!ub || !ub->enabled()) continue;
      unsigned k = ub->UIKinds();
      if ((k & UIBehaviour::kCanvasGroup) && !groupsDone) {
        auto* g = static_cast<CanvasGroup*>(ub);
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        interactable = interactable && g->interactable;
        if (g->ignoreParentGroups) groupsDone = true;
      }
      if ((k & (UIBehaviour::kMask | UIBehaviour::kRectMask)) && p->IsRect())
        clip = Intersect(clip, p->LocalToWorld(), static_cast<RectTransform*>(p)->rect());
    }
  }

  inherited_.clear();
  stack_.clear();
  Inherited top{};
  top.world = root->parent() ? root->parent()->LocalToWorld() : Affine2{};
  if (Transform* p = root->parent(); p && p->IsRect()) {
    top.size = static_cast<RectTransform*>(p)->size();
    top.pivot = static_cast<RectTransform*>(p)->pivot();
  }
  top.alpha = alpha;
  top.blocks = blocks;
  top.interactable = interactable;
  top.clip = clip;
  // Entry 0 stands for whatever is above the layer's root.
  inherited_.push_back(top);
  stack_.push_back({root, 0});

  while (!stack_.empty()) {
    const Pending cur = stack_.back();
    stack_.pop_back();
    GameObject* go = cur.t->gameObject();
    // Nothing is pushed for such a node, so its whole subtree drops out.
    if (!go->activeSelf() || go->IsDestroyed()) continue;
    // This reference is good only until the push_back below, which may move the buffer; what is
    // needed later is copied into locals.
    const Inherited& up = inherited_[cur.from];
    Vector2 size, pivot;
    Affine2 world = up.world * LocalMatrixIn(cur.t, up.size, up.pivot, &size, &pivot);
    float a = up.alpha;
    bool bl = up.blocks, in = up.interactable;
    // A mask clips its children, not its own graphic, so the two clips are kept apart.
    const ScreenClip parentClip = up.clip;
    ScreenClip childClip = parentClip;
    Graphic* graphic = nullptr;
    ParticleSystem* particles = nullptr;
    bool hideGraphic = false, skip = false;
    const auto& comps = go->components();
    for (size_t i = 1; i < comps.size(); ++i) {
      UIBehaviour* ub = UIBehaviour::From(comps[i].get(), reg);
      if (!ub) {
        // Membership in the registry is what makes the cast valid. The first enabled system on the
        // object wins.
        if (!particles && !systems.empty() && comps[i]->enabled() && systems.count(comps[i].get()))
          particles = static_cast<ParticleSystem*>(comps[i].get());
        continue;
      }
      if (!ub->enabled()) continue;
      unsigned k = ub->UIKinds();
      if (k & UIBehaviour::kCanvas) {
        // The test against root keeps a layer from skipping its own canvas.
        if (cur.t != root && static_cast<Canvas*>(ub)->overrideSorting) skip = true;  // its own layer
      }
      if (k & UIBehaviour::kCanvasGroup) {
        auto* g = static_cast<CanvasGroup*>(ub);
        // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its
        // parents.
        a = g->ignoreParentGroups ? g->alpha : a * g->alpha;
        bl = (g->ignoreParentGroups ? true : bl) && g->blocksRaycasts;
        in = (g->ignoreParentGroups ? true : in) && g->interactable;
      }
      if (k & UIBehaviour::kGraphic) {
        if (!graphic) graphic = static_cast<Graphic*>(ub);
      }
      if (k & (UIBehaviour::kMask | UIBehaviour::kRectMask)) {
        childClip = Intersect(childClip, world, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
        // The graphic is still listed, marked invisible, so raycasts can find it.
        if ((k & UIBehaviour::kMask) && !static_cast<Mask*>(ub)->showMaskGraphic) hideGraphic = true;
      }
    }
    if (skip) continue;
    if (graphic) {
      UIElement& e = out.emplace_back();
      e.graphic = graphic;
      e.world = world;
      e.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
      // A graphic that is not maskable escapes the masks of all its ancestors.
      e.clip = graphic->maskable() ? parentClip : ScreenClip{};
      e.alpha = a;
      e.blocksRaycasts = bl;
      e.interactable = in;
      e.visible = !hideGraphic;
      e.layer = layerIndex;
    }
    if (particles && particles->particleCount() > 0) {  // over the object's own graphic, like a child
      UIElement& e = out.emplace_back();
      e.particles = particles;
      e.world = world;
      e.clip = parentClip;
      e.alpha = a;
      e.blocksRaycasts = false;
      e.interactable = in;
      e.visible = true;
      e.layer = layerIndex;
    }
    const auto& kids = cur.t->children();
    bool any = false;
    for (Transform* kid : kids)
      if (kid->gameObject()->activeSelf()) {
        any = true;
        break;
      }
    if (!any) continue;  // parked pool instances and hidden parts are not walked
    // An index stays valid when inherited_ grows, where a pointer might not.
    const auto from = static_cast<uint32_t>(inherited_.size());
    inherited_.push_back({world, size, pivot, a, bl, in, childClip});
    // Pushed last to first, so the first child is popped first and its whole subtree is listed
    // before the next sibling.
    for (size_t i = kids.size(); i-- > 0;)
      if (kids[i]->gameObject()->activeSelf()) stack_.push_back({kids[i], from});
  }
}

}  // namespace engine
