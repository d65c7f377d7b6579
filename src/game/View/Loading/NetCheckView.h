#pragma once
#include "Main/UIView.h"

class UIButton;

// The popup the loading view shows when there is no network: one reconnect button, which hides the
// popup and runs the retry action it was shown with.
class NetCheckView : public UIView {
 public:
  static NetCheckView* Inst;
  static constexpr const char* kPath = "Loading/NetCheckView";

  UIButton* btn_reconnect = nullptr;

  void OnShow(ArgPtr iArg) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
