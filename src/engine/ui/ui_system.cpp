/*
 * Runs the UI's share of a frame from a Render hook: roots are fitted to the screen, layouts are
 * rebuilt, and, if the display draws, the canvases are flattened into elements whose meshes go
 * into one draw list for the device. This order matters because elements take their rectangles
 * from the finished layout. Coordinates have y up until emission, which flips them with the screen
 * height. Layout controllers are held as plain pointers and must be removed before they die.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/render/display.h"
#include "engine/render/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

UISystem::UISystem() {
  Engine* e = Engine::Current();
  // The hook captures `this`, so the destructor has to remove it while the engine still exists.
  hook_ = e->AddHook(
      FramePhase::Render, [this] { RunFrame(); }, 0);
  e->Service<EventSystem>();  // pointer events start with the first canvas
  elements_.reserve(256);
}

UISystem::~UISystem() {
  if (Engine* e = Engine::Current(); e && hook_) e->RemoveHook(hook_);
}

UISystem& UISystem::Current() { return Engine::Current()->Service<UISystem>(); }
UISystem* UISystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindService<UISystem>() : nullptr;
}

// Adding the same controller twice keeps one entry, so a single removal is enough.
void UISystem::AddLayoutController(UIBehaviour* c) {
  if (std::find(layoutControllers_.begin(), layoutControllers_.end(), c) == layoutControllers_.end())
    layoutControllers_.push_back(c);
}
void UISystem::RemoveLayoutController(UIBehaviour* c) {
  layoutControllers_.erase(std::remove(layoutControllers_.begin(), layoutControllers_.end(), c),
                           layoutControllers_.end());
}

namespace {
bool HasLayoutGroup(Transform* t) {
  const UIRegistry& reg = UIRegistry::Current();
  for (auto& c : t->gameObject()->components())
    if (UIBehaviour* ub = UIBehaviour::From(c.get(), reg);
        ub && ub->enabled() && (ub->UIKinds() & UIBehaviour::kLayoutGroup))
      return true;
  return false;
}
int Depth(Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}
}  // namespace

// Finds the outermost rectangles that need a layout and rebuilds each once. Outer ones go first
// because their result can change the size an inner one has to work with.
void UISystem::RunLayout() {
  layoutRoots_.clear();
  for (UIBehaviour* c : layoutControllers_) {
    if (!c->isActiveAndEnabled()) continue;
    RectTransform* rt = c->rectTransform();
    if (!rt) continue;
    // A layout group in the parent places this rectangle, so the rebuild has to start there. A
    // fitter in a row inside a column, both with groups, climbs to the column, and its siblings
    // that climb to the same column add no second rebuild.
    while (rt->parent() && rt->parent()->IsRect() && HasLayoutGroup(rt->parent()))
      rt = static_cast<RectTransform*>(rt->parent());
    if (std::find(layoutRoots_.begin(), layoutRoots_.end(), rt) == layoutRoots_.end()) layoutRoots_.push_back(rt);
  }
  // Parents before children, in place and stable (a stable_sort would allocate its buffer each frame).
  for (size_t i = 1; i < layoutRoots_.size(); ++i) {
    RectTransform* r = layoutRoots_[i];
    int depth = Depth(r);
    size_t j = i;
    // The strict comparison stops at equal depth, which keeps such roots in the order they were
    // found.
    for (; j > 0 && Depth(layoutRoots_[j - 1]) > depth; --j) layoutRoots_[j] = layoutRoots_[j - 1];
    layoutRoots_[j] = r;
  }
  for (RectTransform* r : layoutRoots_) LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

const std::vector<UIElement>& UISystem::BuildElements() {
  tree_.Build(elements_, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return elements_;
}

// Layout runs even when nothing is drawn, so code that reads rectangles finds them up to date.
void UISystem::RunFrame() {
  tree_.FitRoots(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  RunLayout();
  Engine* eng = Engine::Current();
  Display* d = eng->FindService<Display>();
  if (d && d->Draws()) Render();
}

// Returns false when the clip leaves nothing to draw; no clip at all counts as success. Edges
// round outwards so partly covered pixels stay: on a screen 100 high, y from 10.5 to 20.2 becomes
// rows 79 up to 90.
bool UISystem::DeviceClip(const ScreenClip& c, float screenH, ClipRect* out) {
  *out = {};
  if (!c.enabled) return true;
  int x0 = static_cast<int>(std::floor(c.rect.xMin())), x1 = static_cast<int>(std::ceil(c.rect.xMax()));
  int y0 = static_cast<int>(std::floor(screenH - c.rect.yMax())),
      y1 = static_cast<int>(std::ceil(screenH - c.rect.yMin()));
  if (x1 <= x0 || y1 <= y0) return false;
  *out = {x0, y0, x1 - x0, y1 - y0, true};
  return true;
}

void UISystem::Emit(const UIElement& e, float screenH) {
  if (!e.visible || e.alpha <= 0.f) return;
  if (e.particles) {
    EmitParticles(e, screenH);
    return;
  }
  const VertexHelper& vh = e.graphic->UpdateMesh(e.rect);
  const auto& verts = vh.vertices();
  const auto& idx = vh.indices();
  if (verts.empty() || idx.empty()) return;
  ClipRect clip;
  if (!DeviceClip(e.clip, screenH, &clip)) return;
  Affine2 m = e.world;
  // Moves the origin to a whole pixel so glyph texels line up with screen pixels. Under rotation
  // or shear they could not line up anyway.
  if (e.graphic->pixelSnap() && m.b == 0 && m.c == 0) {
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
  }
  Texture* tex = e.graphic->mainTexture();
  float alpha = Mathf::Clamp01(e.alpha);
  // Mirrored in one axis, a rect is still a copy (its source mirrored); mirrored in both, it is half
  // a turn, which stays triangles.
  bool axisAligned = m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0 && (m.a > 0 || m.d > 0);
  // Six indices at a time: a quad as AddUIVertexQuad makes it (bottom-left, top-left, top-right,
  // bottom-right; triangles 0 1 2 and 2 3 0) or as a triangle stream repeats it (a shadow or an
  // outline). One that is screen aligned, one colour and texture aligned is drawn as a rectangle copy.
  size_t groups = axisAligned && !idx.empty() && idx.size() % 6 == 0 ? idx.size() / 6 : 0;
  float tw = tex ? static_cast<float>(tex->width()) : 1.f, th = tex ? static_cast<float>(tex->height()) : 1.f;
  auto same = [](const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv0 == b.uv0;
  };
  // Without groups the loop runs once and sends the whole mesh as triangles.
  for (size_t q = 0; q < (groups ? groups : 1); ++q) {
    if (groups) {
      const int* ix = &idx[q * 6];
      // In the order 0 1 2 2 3 0 the fourth corner sits in slot 4, while slots 3 and 5 repeat
      // corners 2 and 0.
      const UIVertex &v0 = verts[static_cast<size_t>(ix[0])], &v1 = verts[static_cast<size_t>(ix[1])],
                     &v2 = verts[static_cast<size_t>(ix[2])], &v3 = verts[static_cast<size_t>(ix[4])];
      // Repeated corners may share an index or be equal copies. The remaining tests establish an
      // upright, unmirrored rectangle in one colour with straight texture edges, which is what a
      // rectangle copy can reproduce; a gradient, for example, fails and goes out as triangles.
      bool ok = (ix[3] == ix[2] || same(verts[static_cast<size_t>(ix[3])], v2)) &&
                (ix[5] == ix[0] || same(verts[static_cast<size_t>(ix[5])], v0)) && v0.position.x == v1.position.x &&
                v2.position.x == v3.position.x && v0.position.y == v3.position.y && v1.position.y == v2.position.y &&
                v0.position.x < v3.position.x && v0.position.y < v1.position.y && v0.uv0.x == v1.uv0.x &&
                v2.uv0.x == v3.uv0.x && v0.uv0.y == v3.uv0.y && v1.uv0.y == v2.uv0.y && v0.uv0.x <= v3.uv0.x &&
                v0.uv0.y <= v1.uv0.y && v0.color == v1.color && v0.color == v2.color && v0.color == v3.color;
      if (ok) {
        Vector2 p0 = m.Apply({v1.position.x, v1.position.y});  // top-left, unless mirrored
        Vector2 p1 = m.Apply({v3.position.x, v3.position.y});  // bottom-right, unless mirrored
        // Mirroring swaps the corners, so they are swapped back to keep left before right and top
        // before bottom. The flip flags passed to AddRect carry the mirroring instead.
        if (m.a < 0) std::swap(p0.x, p1.x);
        if (m.d < 0) std::swap(p0.y, p1.y);
        int sx = static_cast<int>(std::lround(v0.uv0.x * tw)), sx1 = static_cast<int>(std::lround(v3.uv0.x * tw));
        // Source rows count from the top of the texture: at height 256, v from 0.5 to 0.75 becomes
        // rows 64 to 128.
        int sy = static_cast<int>(std::lround((1.f - v1.uv0.y) * th)),
            sy1 = static_cast<int>(std::lround((1.f - v0.uv0.y) * th));
        if (!tex || (sx1 > sx && sy1 > sy)) {
          // Each edge goes to its nearest pixel line, so quads that share an edge (the pieces of a
          // sliced image) meet without a gap or an overlap at any scale.
          float left = std::round(p0.x), right = std::round(p1.x);
          float top = std::round(screenH - p0.y), bottom = std::round(screenH - p1.y);
          drawList_.AddRect(tex, clip, left, top, right - left, bottom - top, sx, sy, sx1 - sx, sy1 - sy, v0.color.r,
                            v0.color.g, v0.color.b, static_cast<uint8_t>(v0.color.a * alpha + 0.5f), m.a < 0, m.d < 0);
        }
        continue;
      }
    }
    // Triangles: the whole mesh, or this group's two.
    uint32_t base = drawList_.Begin(tex, clip);
    auto put = [&](const UIVertex& v) {
      Vector2 p = m.Apply({v.position.x, v.position.y});
      drawList_.vertices.push_back({p.x, screenH - p.y, v.color.r, v.color.g, v.color.b,
                                    static_cast<uint8_t>(v.color.a * alpha + 0.5f), v.uv0.x, 1.f - v.uv0.y});
    };
    if (groups) {
      // Pushes six vertices of its own for the group, shared corners twice, so index k simply
      // follows the order of pushing.
      for (size_t k = 0; k < 6; ++k) {
        put(verts[static_cast<size_t>(idx[q * 6 + k])]);
        drawList_.AddIndex(base + static_cast<uint32_t>(k));
      }
      continue;
    }
    for (const UIVertex& v : verts) put(v);
    // Mesh indices count from the mesh's own first vertex and are shifted to where its vertices
    // landed in the shared list.
    for (int k : idx) drawList_.AddIndex(base + static_cast<uint32_t>(k));
  }
}

void UISystem::Render() {
  Display& d = Display::Current();
  if (FontLibrary* fonts = Engine::Current()->FindService<FontLibrary>()) fonts->ReleaseRetired();
  BuildElements();
  drawList_.Clear();
  float h = static_cast<float>(d.height());
  // Elements go in one after the other in tree order, and vertices carry no depth, so the order of
  // this loop decides what covers what.
  for (const UIElement& e : elements_) Emit(e, h);
  d.device()->Draw(drawList_);
}

}  // namespace engine
