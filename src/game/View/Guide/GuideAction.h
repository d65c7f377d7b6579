#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Config/GuideConfig.h"

// The step table of the tutorial: runs one step (a GuideConfig row between a chain's "start" and
// "end") by its eventType and, once the step is done, moves the chain on to the row with the next
// sort. Only "start" is built in here; the other step types register their actions in guideAction
// when their views exist ("end" is the engine's own, see GuideManager).
class GuideAction {
 public:
  GuideConfig config;  // the step that runs now
  std::unordered_map<std::string, std::function<void()>> guideAction;
  bool maskClick = false;  // a room step raised the shared back layer
  std::vector<std::function<bool()>> myDelegate;

  void Init();
  // Runs the row's action; a type without an action logs "not find guide eventType:" and the
  // chain stays where it is.
  void ExecuteGuide(const GuideConfig& row);
  // Ends the current step: puts the back layer back after a room step, stores the chain as
  // complete when the row has `finish`, then runs the row with sort + 1.
  void execute_next_guide();

  void start();
};
