#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

// The robot furniture of the third room, on the image "pos_13_机器人": its children are the variants
// (1 tank, 2 ladybug, 3 ship, each a skeleton); the one shown shuttles between two points of the
// room, 3 s each way with a 1.25 s wait at each end. The ship takes off once, then hovers.
class RobotSwap : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  int index = -1;
  engine::Vector2 startPos{173.4f, -49.1f};
  float pauseTime = 1.25f;
  float singleRunTime = 3;
  engine::Vector2 endPos{318.4f, 21.9f};
  bool toEnd = true;
  std::vector<engine::Ref<engine::SkeletonGraphic>> skeletons;
  bool disable = false;
  engine::Tween tweener;

  void Init();
  // Shows variant `order` (1 to 3) and starts its shuttle.
  void Swap(int order);
  // Shows variant `order` standing still (a preview).
  void SaveIndex(int order);
  void SwapRestart();
  void Pause();
  void RobotStartUp();
  void ShipSwap();
  void PlayRigAnim(engine::SkeletonGraphic* skeleton, const std::string& animation, bool loop,
                   std::function<void()> complete);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int order);
  engine::Tween wait_;  // the wait at an end of the run
};
