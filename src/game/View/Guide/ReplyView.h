#pragma once
#include <array>
#include <functional>

#include "Main/UIView.h"

namespace engine {
class Text;
}

// The reply choice of a tutorial step: up to three buttons labelled by the argument's parts
// ("key;row/key;row/…"); a choice hides the view and hands its index to the step.
class ReplyView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Guide/ReplyView";
  static ReplyView* inst;

  std::array<engine::Text*, 3> texts{};
  std::function<void(int)> selectAction;
  // Run when the view is closed by someone else before a reply was chosen.
  std::function<void()> closedAction;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
  void OnClickSelect(int index);
  void SetSelectAction(std::function<void(int)> action) { selectAction = std::move(action); }

 protected:
  void OnDestroy() override;
};
