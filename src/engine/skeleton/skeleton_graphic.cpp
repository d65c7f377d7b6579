#include "engine/skeleton/skeleton_graphic.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/loop/time.h"

namespace engine {

void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& anim, bool loop,
                                 const std::string& initialSkin) {
  data_ = std::move(data);
  skeleton_.reset();
  state_.reset();
  if (!data_) return;
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_);
  if (!initialSkin.empty() && skeleton_->SetSkin(initialSkin)) skeleton_->SetSlotsToSetupPose();
  startingAnimation = anim;
  startingLoop = loop;
  if (!anim.empty() && state_->SetAnimation(0, anim, loop)) state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Update() {
  if (!skeleton_ || freeze) return;
  float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
  state_->Update(dt);
  if (!skeleton_) return;  // a callback may have re-initialised us
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::UpdateWorldTransform() {
  if (skeleton_) skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Refresh() {
  if (!skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

std::vector<SkeletonQuad> SkeletonGraphic::BuildQuads() const {
  std::vector<SkeletonQuad> out;
  if (!skeleton_) return out;
  Affine2 toWorld = transform() ? transform()->LocalToWorld() : Affine2{};
  Color base = color_ * skeleton_->color();
  for (auto& slot : skeleton_->slots()) {
    auto* region = dynamic_cast<RegionAttachment*>(slot->attachment().get());
    if (!region) continue;
    SkeletonQuad q;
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
    }
    out.push_back(std::move(q));
  }
  return out;
}

Rect SkeletonGraphic::WorldBounds() const {
  auto quads = BuildQuads();
  if (quads.empty()) return {};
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

}  // namespace engine
