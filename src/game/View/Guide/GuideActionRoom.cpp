// The tutorial's room steps: the character's animation and the camera on the character.
#include "Base/CoroutineManager.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Main/ViewManager.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideRoomCalls.h"
#include "View/Guide/GuideStepArgs.h"

// Takes over the back layer for a room step. role_anim and focusing_role both call it first,
// before anything that can break the step.
void GuideAction::HoldBackLayer() {
  maskClick = true;
  // For 0.2 s the back layer stays under the room, clear, catching touches.
  if (holdBack_) holdBack_->set_end(true);
  // An earlier hold is ended first, so one left by the step before cannot run on beside this one.
  holdBack_ = CoroutineManager::AddUpdateEvent([] { ViewManager::SetViewBackSorting(20, false, true); }, nullptr, 0.2f);
  ViewManager::SetViewBackSorting(20, false, true);
}

void GuideAction::role_anim() {
  HoldBackLayer();
  std::string why;
  auto animation = GuideStepArgs::ReadRoleAnimation(config.eventArg, &why);
  if (!animation) {
    Break(why);
    return;
  }
  const std::string name = *animation;
  std::string state = name;
  // These two may come as a start-and-loop state instead: without a plain "happy" in the room, the
  // state asked for is "happy_start_tonoloop". Other names go through unchecked.
  if (name == "happy" || name == "drink") {
    bool has = false;
    if (!GuideRoomCalls::RoleHasAnimation(name, &has)) {
      Break("no room for the character's animation");
      return;
    }
    if (!has) state = name + "_start_tonoloop";
  }
  // Kept so that an animation ending late cannot advance a step that has since been replaced.
  int serial = serial_;
  if (!GuideRoomCalls::ChangeRoleState(state, [this, serial] {
        if (Current(serial)) execute_next_guide();
      }))
    Break("no room for the character's animation");
}

void GuideAction::focusing_role() {
  HoldBackLayer();
  float delay = 0;
  // The wait depends on what started the chain: a head with "finish_main_task;12" looks up main
  // task 12, and taskType 1 delays the camera by the furniture's scale time. In other cases the
  // delay stays 0 and the camera moves at once.
  if (const GuideConfig* head = GuideConfig::GetConfig(GuideManager::inst->curGuideHeadID)) {
    auto pieces = NumParse::Split(head->eventArg, ';', false);
    if (pieces.size() > 1 && pieces[0] == "finish_main_task") {
      auto task = NumParse::TryInt(pieces[1]);
      const MainTaskConfig* row = task ? MainTaskConfig::GetConfig(*task) : nullptr;
      if (row && row->taskType == 1) delay = GuideRoomCalls::FurnitureScaleTime();
    }
  }
  int serial = serial_;
  auto focus = [this, serial] {
    // Checked here because the step may change during the delay, and again when the camera
    // arrives.
    if (!Current(serial)) return;
    if (!GuideRoomCalls::FocusingRole([this, serial] {
          if (Current(serial)) execute_next_guide();
        }))
      Break("no room for the camera");
  };
  if (delay > 0)
    CoroutineManager::DelayInvoke(focus, delay);
  else
    focus();
}
