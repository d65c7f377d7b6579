#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SkeletonGraphic;
}  // namespace engine
class AudioVisualization2D;

// The night layer of a skin: a backdrop, side glows, animations and particles switched on (by
// enabling the component) while the player hits tiles inside a highlight section, with a burst on
// every hit.
class NightEffect : public engine::Component {
 public:
  bool init = false;
  engine::Ref<engine::RectTransform> RectTransform;
  engine::Ref<engine::CanvasGroup> bgNight;  // "bg"
  std::vector<engine::Ref<engine::Animator>> anims;
  engine::Ref<engine::SkeletonGraphic> skeleton;  // "bg/NightEffect"
  engine::Sequence sq;
  engine::Ref<engine::ParticleSystem> TapParticles;  // template
  engine::Ref<engine::ParticleSystem> particles;     // template
  engine::Ref<engine::GameObject> PlayOnce;          // template
  engine::Ref<engine::Image> left, right;            // "SideLeft", "SideRight"
  engine::Ref<AudioVisualization2D> audio2d;         // the play view's spectrum bars
  bool ifSecondSkin = false;
  engine::Ref<engine::RectTransform> originalTree, originalBuilding;
  std::string setupName;

  void TapEffect();
  // Looks up the layer's parts once, ahead of its first enable (which would otherwise do it mid-song).
  void Prepare() {
    if (!init) FirstTime();
  }
  // The smallest 9:16 box covering the rectangle; with `flag` the child is given that size.
  engine::Vector2 SetEnvelopeParent(engine::RectTransform* rectTransform, bool flag);
  static float GetSizeDeltaToProduceSize(float size, int axis, engine::RectTransform* rectTransform);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FirstTime();
  engine::Ref<engine::RectTransform> backdrop_;
  engine::Ref<engine::RectTransform> maskChild_;
  engine::Ref<engine::RectTransform> moveGroup1_, moveGroup2_;  // "bg/animation/moveGroup1", "...2"
};
