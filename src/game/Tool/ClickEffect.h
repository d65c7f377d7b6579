#pragma once
#include <string>

#include "engine/core/component.h"

// A touch particle at every tap: one pooled instance of the template "Prefab/点击效果" at the touch
// point, given back to its pool after 0.4 s.
class ClickEffect : public engine::Component {
 public:
  std::string key = "Prefab/点击效果";
  bool enable = false;

  // Registers the template's pool and switches the effect on.
  void Init();
  void SetEnable(bool on) { enable = on; }

 protected:
  void Update() override;
};
