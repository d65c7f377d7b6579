#pragma once
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine
class ViewSetting;

// The base of every view: the component a view template carries beside its ViewSetting. The view
// manager calls the hooks; derived views override them and call the base first.
class UIView : public engine::Component {
 public:
  ViewSetting* setting = nullptr;
  engine::Canvas* viewCanvas = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Tween groupTweener;  // the fade now running, or none

  // Once per instance, right after creation: gets or adds the canvas group.
  virtual void OnInit();
  // On every opening: dispatches "finish_openview_anim" with the object's name and, unless the view
  // is already open, fades it in over 0.3 s.
  virtual void OnShow(ArgPtr arg);
  virtual void OnRefresh() {}
  virtual void OnHide() {}
  // Fades the view out over 0.3 s, then runs hideEndAction once. Does not hide the view.
  virtual void CloseAnim(Action hideEndAction);
  virtual void OnClickBack() {}

  // What every template carries: an own canvas (override sorting, order 20) and a ViewSetting.
  void AddMustComponent();

 protected:
  // Completes a running fade (its end action runs).
  void KillFade();
  engine::Tween FadeGroup(float to, float duration);
};
