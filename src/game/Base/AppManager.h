#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// The root component of the start scene: the launch sequence, the player's profile and the scene
// references other code reads (canvas, pool roots, input-blocking object).
class AppManager : public engine::Component {
 public:
  static AppManager* inst;

  engine::Ref<engine::RectTransform> mainCanvas;
  engine::Ref<engine::Transform> objectPool;  // root of pooled world objects; owner of some listeners
  engine::Ref<engine::Transform> uiPool;      // root of pooled UI objects
  engine::Ref<engine::GameObject> eventObj;   // deactivated to block all touches
  bool CouldPlayFeatureUnlock = true;
  bool CouldFallCoins = false;
  std::vector<std::string> uiLayer;  // ordered UI layer names of the object pools
  bool useGuide = true;
  bool isVibration = true;
  bool isEffect = true;
  bool ifPause = false;
  bool IsOpenMonitoringTool = false;
  bool AutoShowMonitoringTool = false;
  bool openRoleMove = true;
  bool loadingsuccess = false;

  engine::GameObject* EventObj() const { return eventObj.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
