#pragma once
#include <deque>
#include <memory>
#include <string>

#include "Event/IArg.h"

// One entry of the start-up popup queue: what it shows and the feature_name of its table row.
struct LaunchHandle {
  Action action;
  std::string name;
  int id = 0;         // the entry's own number, so a completion ends its own entry only
  bool done = false;  // completed before it reached the head
};

// The queue of start-up popups the home screen runs one after another (tutorial replays, the monthly
// gift, the daily sign-in, feature unlocks); each entry ends when its completion event arrives.
class LaunchOrderManager : public std::enable_shared_from_this<LaunchOrderManager> {
 public:
  static LaunchOrderManager* inst;  // the queue of the last Init
  std::deque<LaunchHandle> orderQueue;

  // Replaces inst with a new queue built from the launch-order table and begins it.
  static void Init();
  // Runs the head entry's action (the head stays queued).
  void BeginLaunch();
  // Removes the head entry, then begins the next.
  void EndLaunch();
  // Ends the entry `id`: at the head it is removed and the next begins; further back it is marked
  // done and skipped when it comes up; an entry already gone is left alone.
  void EndLaunch(int id);

 private:
  void Build();
  int Queue(Action action, const std::string& name);
  void QueueFeatureUnlocks();
  void QueueHomeEntry(const std::string& feature, bool variantA);
  int nextId_ = 1;
};
