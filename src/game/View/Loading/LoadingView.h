#pragma once
#include <memory>

#include "Event/EventListener.h"
#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The start-up screen: the logo animation and the progress bar. It checks the network, waits for
// "loading_success", fills its bar and hands control back to the root object. It lives in the start
// scene and is driven by the root object, not by the view manager.
class LoadingView : public UIView {
 public:
  static LoadingView* Inst;
  static constexpr const char* kPath = "Loading/LoadingView";

  engine::SkeletonGraphic* rig_logos_logo = nullptr;
  engine::SkeletonGraphic* rig_logos_animal = nullptr;
  engine::Image* img_slider = nullptr;
  bool logoAnimSuccess = false;
  engine::Tween tweenerSlider;
  std::shared_ptr<EventListener> success;
  std::shared_ptr<EventListener> fail;  // not used
  float loading_time = 0;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override {}
  void OnCheckNet();
  void Success();
  void OnSuccess(ArgPtr arg);
  void OnFail(ArgPtr arg);
  void OnRetryLoad();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Coroutine WaitLogoThenSucceed();
  engine::Text* tips_ = nullptr;
  bool ending_ = false;
};
