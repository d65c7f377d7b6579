#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// A drop-down of the mail debug page: a button that shows the chosen option; each tap chooses the
// next option (after the last, the first) and reports it.
class DebugDropdown : public engine::Component {
 public:
  std::vector<std::string> options;
  int value = 0;
  engine::Text* captionText = nullptr;
  std::function<void(int)> onValueChanged;

  void SetOptions(std::vector<std::string> list);
  void Next();
  void RefreshShownValue();

 protected:
  void Awake() override;
};
