#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

// Keyboard play on the play view: A, S, D and F press lanes 0 to 3 while the prepare overlay's
// keyboard switch is on; in developer builds releasing F4 wins the song at once.
class ControlByKeyboard : public engine::Component {
 public:
  static ControlByKeyboard* Instance;
  engine::Ref<engine::GameObject> ControlPanel;  // "InGameUI/ControlByKeyboard"

  static bool Active();
  void KeyDown(int idx);
  void KeyUp(int idx);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};
