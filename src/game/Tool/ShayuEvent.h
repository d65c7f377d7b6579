#pragma once
#include "Tool/RigEventHelper.h"
#include "engine/core/component.h"

// The chapter-103 character's outfit: on its arms-open animation events the hand, prop and sleeve
// slots follow the chosen options of three clothing items.
class ShayuEvent : public engine::Component {
 public:
  void OpenArmsStart();
  void OpenArmsEnd();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  RigHandler start_, end_;
};
