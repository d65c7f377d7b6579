#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

// One drawable part of a posed skeleton: a region attachment's rectangle in world space, with the
// colour it is drawn in (graphic × skeleton × slot × attachment) and where its pixels come from.
struct SkeletonQuad {
  Vector2 corners[4];  // world space: bottom-left, top-left, top-right, bottom-right
  Color color;
  int slotIndex = 0;
  std::string attachmentName;
  std::string sprite;                // the region's sprite; empty for a flat colour
  std::string page;                  // the region's page ("optimize" after repacking)
  std::shared_ptr<Texture> texture;  // set when the region draws a texture made at run time
  float u = 0, v = 0, u2 = 1, v2 = 1;
  bool rotated = false;
};

// A skeleton shown in the UI: its skeleton and animation state, advanced and applied once per frame
// in Update with the scaled frame time × timeScale (unscaled when `unscaledTime`). The UI draws the
// region attachments as quads around the rectangle's pivot, the skeleton's origin: textured when
// all of them draw from one texture (a runtime texture, or sprites of one sheet), else as flat
// coloured shapes (graphic × skeleton × slot × attachment colour).
class SkeletonGraphic : public Graphic {
 public:
  // Builds the skeleton and its animation state from data; plays `startingAnimation` on track 0
  // when given; `initialSkin` (when given) becomes the skin.
  void Initialize(std::shared_ptr<const SkeletonData> data, const std::string& startingAnimation = "",
                  bool startingLoop = true, const std::string& initialSkin = "");
  bool IsValid() const { return skeleton_ != nullptr; }

  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

  float timeScale = 1;
  bool freeze = false;  // no update at all while set
  bool unscaledTime = false;
  std::string startingAnimation;
  bool startingLoop = true;

  // Bones' world transforms from the current pose (after changing the pose by hand).
  void UpdateWorldTransform();
  // Clears the skeleton's pose caches after a skin or attachment change and applies the state again.
  void Refresh();
  // The visible region attachments in draw order, in world space (or the graphic's local space).
  std::vector<SkeletonQuad> BuildQuads(bool world = true) const;
  Texture* mainTexture() const override;
  // Box around the quads in world space; zero size when nothing shows.
  Rect WorldBounds() const;

 protected:
  void Update() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  // The one texture every quad draws from, with each quad's texture rectangle; null when there is none.
  Texture* SharedTexture(const std::vector<SkeletonQuad>& quads, std::vector<UVRect>* uvs) const;
  // BuildQuads into `out`, reusing its elements (and their strings' room), so a frame allocates nothing.
  void FillQuads(std::vector<SkeletonQuad>& out, bool world) const;
  // The quads and texture coordinates of the last mesh or texture query, kept between frames.
  mutable std::vector<SkeletonQuad> quads_;
  mutable std::vector<UVRect> uvs_;

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
