/*
 * Runs a skeleton and its animation state as a UI graphic. Each Update advances the state, applies
 * it to the skeleton, recomputes world transforms and marks the mesh dirty; that order matters
 * because each step reads the result of the one before. When the mesh is built, the posed slots
 * become quads, which are textured only if they all share one texture.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/loop/time.h"
#include "engine/render/sprite_registry.h"

namespace engine {

void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& anim, bool loop,
                                 const std::string& initialSkin) {
  data_ = std::move(data);
  // Pointers obtained earlier from skeleton() or state() are dead after this. Null data leaves the
  // graphic without either.
  skeleton_.reset();
  state_.reset();
  if (!data_) return;
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_);
  // Slots are resolved again under the new skin before the animation is applied over them.
  if (!initialSkin.empty() && skeleton_->SetSkin(initialSkin)) skeleton_->SetSlotsToSetupPose();
  startingAnimation = anim;
  startingLoop = loop;
  // Applied at once, so the starting animation does not wait for the first Update to pose the
  // skeleton.
  if (!anim.empty() && state_->SetAnimation(0, anim, loop)) state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  SetVerticesDirty();
}

void SkeletonGraphic::Update() {
  if (!skeleton_ || freeze) return;
  float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
  state_->Update(dt);
  if (!skeleton_) return;  // a callback may have re-initialised us
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  SetVerticesDirty();  // attachments and colours may have changed by code as well
}

void SkeletonGraphic::UpdateWorldTransform() {
  if (skeleton_) skeleton_->UpdateWorldTransform();
  SetVerticesDirty();
}

void SkeletonGraphic::Refresh() {
  if (!skeleton_) return;
  // Applies the state without advancing it, so no time passes.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  SetVerticesDirty();
}

std::vector<SkeletonQuad> SkeletonGraphic::BuildQuads(bool world) const {
  std::vector<SkeletonQuad> out;
  FillQuads(out, world);
  return out;
}

void SkeletonGraphic::FillQuads(std::vector<SkeletonQuad>& out, bool world) const {
  size_t n = 0;
  if (skeleton_) {
    // With `world` false, or without a transform, the corners stay in the skeleton's own space.
    Affine2 toWorld = world && transform() ? transform()->LocalToWorld() : Affine2{};
    Color base = color_ * skeleton_->color();
    for (auto& slot : skeleton_->slots()) {
      // Empty slots give null here too, so they are skipped together with points and bounding
      // boxes.
      auto* region = dynamic_cast<RegionAttachment*>(slot->attachment().get());
      if (!region) continue;
      // `n` counts the quads filled so far, and old elements are overwritten first. With 5 quads
      // from last time and 3 regions now, 0 to 2 are reused and the last two erased below.
      if (n == out.size()) out.emplace_back();
      SkeletonQuad& q = out[n++];
      Vector2 local[4];
      region->ComputeCorners(local);
      Affine2 m = toWorld * slot->bone().world();
      for (int i = 0; i < 4; ++i) q.corners[i] = m.Apply(local[i]);
      q.color = base * slot->color() * region->color;
      q.slotIndex = slot->index();
      q.attachmentName = region->name();
      if (region->region) {
        q.sprite = region->region->sprite;
        q.page = region->region->page;
        q.u = region->region->u;
        q.v = region->region->v;
        q.u2 = region->region->u2;
        q.v2 = region->region->v2;
        q.rotated = region->region->rotated;
        q.texture = region->region->texture;
      } else {
        // A reused quad may still hold another region's values, so each source field has to be
        // reset.
        q.sprite.clear();
        q.page.clear();
        q.u = q.v = 0, q.u2 = q.v2 = 1;
        q.rotated = false;
        q.texture.reset();
      }
    }
  }
  // Fewer quads than last time: the spare ones are dropped from the end (their strings go with them).
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(n), out.end());
}

Rect SkeletonGraphic::WorldBounds() const {
  auto quads = BuildQuads();
  if (quads.empty()) return {};
  // Starts from a real corner, not zero, so the box does not stretch to the origin. Corners
  // spanning x 10 to 30 and y 5 to 25 give {10, 5, 20, 20}.
  float x0 = quads[0].corners[0].x, x1 = x0, y0 = quads[0].corners[0].y, y1 = y0;
  for (auto& q : quads)
    for (auto& c : q.corners) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

Texture* SkeletonGraphic::SharedTexture(const std::vector<SkeletonQuad>& quads, std::vector<UVRect>* uvs) const {
  Texture* shared = nullptr;
  if (uvs) uvs->clear();
  for (const auto& q : quads) {
    Texture* tex = nullptr;
    UVRect uv;
    if (q.texture) {
      tex = q.texture.get();
      // Ordered so that min is never above max: v 0.75 with v2 0.25 becomes the range 0.25 to
      // 0.75.
      uv = {std::min(q.u, q.u2), std::min(q.v, q.v2), std::max(q.u, q.u2), std::max(q.v, q.v2)};
    } else if (!q.sprite.empty()) {
      if (auto sprite = SpriteRegistry::Current().Find(q.sprite)) {
        tex = sprite->texture();
        uv = sprite->outerUV();
      }
    }
    // One quad without a texture, or with a different one, decides for the whole graphic. `uvs`
    // may then be only partly filled, so callers must check the result before indexing it.
    if (!tex || (shared && tex != shared)) return nullptr;
    shared = tex;
    if (uvs) uvs->push_back(uv);
  }
  return shared;
}

Texture* SkeletonGraphic::mainTexture() const {
  // quads_ is scratch space shared with OnPopulateMesh; both refill it before reading.
  FillQuads(quads_, false);
  return SharedTexture(quads_, nullptr);
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& vh) {
  FillQuads(quads_, false);
  const std::vector<SkeletonQuad>& quads = quads_;
  std::vector<UVRect>& uvs = uvs_;
  Texture* tex = SharedTexture(quads, &uvs);
  for (size_t i = 0; i < quads.size(); ++i) {
    const SkeletonQuad& q = quads[i];
    Color32 c = q.color;
    // Without a shared texture `uvs` can be shorter than `quads`, so it is not indexed.
    UVRect uv = tex ? uvs[i] : UVRect{};
    // Corners: bottom-left, top-left, top-right, bottom-right; a rotated region is turned by 90 degrees.
    Vector2 t[4] = {{uv.uMin, uv.vMin}, {uv.uMin, uv.vMax}, {uv.uMax, uv.vMax}, {uv.uMax, uv.vMin}};
    // Each corner takes the coordinates that the next corner would have unrotated: bottom-left
    // gets (uMin, vMax), normally top-left's.
    if (q.rotated)
      t[0] = {uv.uMin, uv.vMax}, t[1] = {uv.uMax, uv.vMax}, t[2] = {uv.uMax, uv.vMin}, t[3] = {uv.uMin, uv.vMin};
    UIVertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {Vector3(q.corners[k]), c, t[k]};
    vh.AddUIVertexQuad(v);
  }
}

}  // namespace engine
