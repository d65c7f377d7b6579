#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SkeletonGraphic;
class Transform;
}  // namespace engine

// A development tool on a character template: lists the attachments of one skin and, when the key
// S goes down, logs the skin and applies every enabled entry to its slot.
class RigTestScript : public engine::Component {
 public:
  struct AttachState {
    std::string slotName;
    std::string name;
    bool enable = false;
  };
  engine::SkeletonGraphic* skeletonAnimation = nullptr;
  std::string skinName;
  std::vector<AttachState> attachList;

 protected:
  void Start() override;
  void Update() override;
};

// Turns each listed object about its own centre and axis by angleSpeed degrees per second.
class SelfRotateAroundSplineBaseOnObjectController : public engine::Component {
 public:
  float angleSpeed = 60;
  std::vector<engine::Ref<engine::Transform>> SonTransformArray;
  std::vector<engine::Vector3> centerV3List;
  std::vector<engine::Vector3> forwardV3List;

  // Sizes the three lists to the number of children, leaving them empty.
  void LoadPoint();

 protected:
  void Update() override;
};
