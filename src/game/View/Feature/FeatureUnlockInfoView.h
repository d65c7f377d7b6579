#pragma once
#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The hint shown when a locked feature is tapped: its title and icon, cleared levels against the
// levels it needs, and the condition; it rises in, stays a second and fades out by itself.
class FeatureUnlockInfoView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Feature/FeatureUnlockInfoView";
  static FeatureUnlockInfoView* Instance;

  engine::Image* img_icon = nullptr;
  engine::Text* txt_taskName = nullptr;
  engine::Text* txt_icon_text = nullptr;
  engine::Text* txt_alert_text = nullptr;
  engine::RectTransform* handleRectTransform = nullptr;
  engine::Sequence seq;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;

 protected:
  void OnDestroy() override;
};
