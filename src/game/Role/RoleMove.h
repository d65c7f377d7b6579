#pragma once
#include <random>
#include <vector>

#include "Role/MovePath.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

namespace Framework {
class AnimController;
}

// The idle gestures a chapter's character plays at the pause points of its walk.
enum class Idle101Anim { angry, happy, lookClothing, lookHand, lookPlants, lookShoes, sad };
enum class Idle102Anim {
  drink_start_tonoloop,
  happy_start_tonoloop,
  lookClothing,
  lookPlants,
  lookShoes,
  sad,
  speak,
  surprise,
  think,
  weak
};
enum class Idle103Anim { good, happy, lookClothing, lookPlants, lookShoes, openArms, palmUp, sad, speak };

// The walk of a room character along the chapter's loop of points (MovePath): it turns to face its
// way, takes its pace from the direction, and idles at the pause points with a random gesture. It
// walks only in a swept room and while the root allows walking; the room pauses it whenever the
// player or the tutorial looks at the character.
class RoleMove : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> role;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  engine::Ref<Framework::AnimController> animTest;
  float speed = 7.5f;
  engine::Tween move;
  engine::Tween idle;
  engine::Tween Standby;
  std::vector<PathValue> pathValues;
  int idx = 0;

  MovePath* pathConfig() const { return MovePath::Get(); }

  // Binds the walk to the character anchor and its controller and starts it from point 0.
  void RefreshRoleAndBengineWalk(engine::RectTransform* anchor, Framework::AnimController* controller);
  void Play();
  void Pause();
  void Stop();
  void WaitAnim();

  int chapter() const { return chapter_; }
  bool bound() const { return bound_; }
  // The pace (units per tenth of a second) for a walk along d.
  float PaceFor(engine::Vector2 d) const;
  // The gestures of a chapter by name, in enumeration order.
  static const std::vector<std::string>& IdleGestures(int chapter);
  void Seed(uint32_t seed) { random_.seed(seed); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartMove(bool isResume);
  void Arrive(int point, bool flipAllowed);
  void Gesture();
  void SetDepth(float z);
  void Mirror();
  void ChangeState(const std::string& name);
  bool CanWalk() const;

  int chapter_ = 0;
  bool bound_ = false;
  std::mt19937 random_{std::random_device{}()};
};
