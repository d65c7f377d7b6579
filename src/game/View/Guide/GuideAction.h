#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/CoroutineManager.h"
#include "Config/GuideConfig.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

// The step table of the tutorial: runs one step (a GuideConfig row between a chain's "start" and
// "end") by its eventType and, once the step is done, moves the chain on to the row with the next
// sort ("end" is the engine's own, see GuideManager). A step that cannot go on (its root never
// appears, its argument or its room is missing) ends its chain through GuideManager::BreakChain.
class GuideAction {
 public:
  // How long a forced click waits for its root before its chain is given up.
  static constexpr float kRootWaitSeconds = 10.f;

  GuideConfig config;  // the step that runs now
  std::unordered_map<std::string, std::function<void()>> guideAction;
  bool maskClick = false;  // a room step raised the shared back layer
  std::vector<std::function<bool()>> myDelegate;

  void Init();
  // Runs the row's action; a type without an action logs "not find guide eventType:" and ends the
  // chain as interrupted.
  void ExecuteGuide(const GuideConfig& row);
  // Ends the current step: puts the back layer back after a room step, stores the chain as
  // complete when the row has `finish`, then runs the row with sort + 1.
  void execute_next_guide();
  // The running step is given up: its pending callbacks stop and what it changed is put back.
  void Abandon();

  void start();
  void force_click_button();
  void open_view();
  void hide_view();
  void wait();
  void wait_event();
  void dispatch_event();
  void dialogue();
  void select_reply();
  void role_anim();
  void focusing_role();
  void change_chapter_room();
  void feature_unlock();

  // Calls endAction once the last test of myDelegate passes (tested at once, then every frame).
  engine::Coroutine WaitRoot(std::function<void()> endAction, int serial);

 private:
  // The forced click's changes to the scene, put back by the tap or by Abandon.
  struct Lift {
    engine::Ref<engine::Canvas> canvas;
    bool addedCanvas = false;
    bool hadOverride = false;
    int sorting = 0;
    void Raise(engine::GameObject* go);
    void Lower(bool keepCanvas);
  };
  struct Click {
    bool active = false;
    Lift root, button;
    engine::Ref<engine::GameObject> rootObj, buttonObj;
    bool rootWasActive = false, buttonWasActive = false;
    bool buttonIsRoot = false;
    bool fullScreen = false;
  };

  // The row after the current one, or null.
  const GuideConfig* NextRow() const;
  // True while `serial` is still the running step.
  bool Current(int serial) const { return serial == serial_; }
  void ForceClick(engine::Transform* root, const std::vector<std::string>& pieces);
  void OnForcedTap(int serial);
  void PutClickBack(bool keepRootCanvas);
  void HoldBackLayer();
  void Break(const std::string& reason);

  int serial_ = 0;
  Click click_;
  engine::Ref<engine::GameObject> waitOwner_;
  std::shared_ptr<UpdateEvent> holdBack_;   // holds the back layer under the room
  std::shared_ptr<UpdateEvent> clickHold_;  // keeps the back layer behind a forced click's control
};
