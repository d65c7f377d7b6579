#pragma once
#include <functional>
#include <string>
#include <vector>

#include "AdditionalFunctions/OrderedMap.h"
#include "Event/IArg.h"

// The trigger table of the tutorial (one handler per trigger event, each queueing the chain that is
// registered under the event's key) and the start-up repair of chains a stop of the app interrupted.
class GuideTrigger {
 public:
  struct TriggerPair {
    std::function<void(ArgPtr)> listener;
    std::function<bool(const std::string&)> checker;  // empty for every trigger
  };

  OrderedMap<std::string, TriggerPair> actionTriggerDic;
  std::vector<int> breakGuides;  // chains found interrupted at start-up, to be replayed

  void Init();
  void CheckBreakGuide();

  void game_start(ArgPtr arg);
  void open_view(ArgPtr arg);
  void guide_end(ArgPtr arg);
  void finish_main_task(ArgPtr arg);
  void finish_level(ArgPtr arg);
  void enter_new_room(ArgPtr arg);
  void enter_new_level(ArgPtr arg);
  void guide_break(ArgPtr arg);
  void finish_feature_unlock(ArgPtr arg);
  void launch_order_init_before(ArgPtr arg);
  void hide_win_cloth_view(ArgPtr arg);

  // Whether the chain whose id the text holds is complete.
  bool guide_end(const std::string& arg);
  // Whether the task whose id the text holds is complete (logged).
  bool finish_main_task(const std::string& arg);

 private:
  // The head registered under trigger and key, or 0.
  static int HeadOf(const std::string& trigger, const std::string& key);
  static void Queue(const std::string& trigger, const std::string& key, bool front);
};
