#pragma once
#include <string>

#include "Main/UIView.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The one-time gender choice: three buttons under "Items"; a choice is stored, reported to analytics,
// marked, and the view slides out.
class GenderView : public UIView {
 public:
  static constexpr const char* kPath = "Loading/GenderView";

  engine::RectTransform* rt = nullptr;

  void OnInit() override;
  void OnHide() override;
  void HideView(engine::Image* image, const std::string& gender);
};
