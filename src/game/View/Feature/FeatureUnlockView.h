#pragma once
#include <string>

#include "Config/FeatureConfig.h"
#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The one-time unlock animation of a feature: its icon pops up with a burst over a dimmed screen,
// then shrinks into the feature's button; hiding the view announces "finish_feature_unlock". Opened
// with a StringArg feature name, or any other text for the song list's current album.
class FeatureUnlockView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Feature/FeatureUnlockView";
  static FeatureUnlockView* Inst;

  engine::Image* img_mask = nullptr;
  engine::Image* img_icon = nullptr;
  engine::Text* txt_taskName = nullptr;
  engine::Text* txt_icon_text = nullptr;
  engine::RectTransform* rect_effect = nullptr;
  engine::Transform* target = nullptr;
  engine::ParticleSystem* effect = nullptr;
  FeatureConfig config;
  bool hasConfig = false;  // a feature has been shown
  engine::RawImage* lilCover = nullptr;
  engine::RawImage* Cover = nullptr;
  bool unlock = false;
  engine::Sequence seq;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;

 protected:
  void OnDestroy() override;

 private:
  void Play(const std::string& name, bool feature);
  void Defer(const std::string& name, const std::string& untilHidden);
  void HideNextFrame();
  bool closing_ = false;  // the fade-out after a hide runs
  bool shown_ = false;    // shown and not yet hidden
};
