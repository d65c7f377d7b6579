#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AdditionalFunctions/OrderedMap.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
class GuideAction;
class GuideConfig;
class GuideTrigger;

// The tutorial engine: chains of GuideConfig rows from a "start" row (the chain's head) to the first
// "end" row, started by their trigger event and key, at most one at a time, the others waiting in a
// queue; completion is stored per chain (encrypted "completeGuideData": head ids, each followed by
// ","). Chains run only while AppManager.useGuide is on. One per engine, made by Init.
class GuideManager {
 public:
  static GuideManager* inst;

  std::unique_ptr<GuideAction> guideAction;
  std::unordered_map<int, int> guideSort;  // sort -> row id, over all rows
  // trigger event -> (key -> head id) of the registered start rows; no key registers under "0".
  OrderedMap<std::string, OrderedMap<std::string, int>> triggerList;
  std::vector<int> prepareGuide;  // heads waiting to run
  int curGuideHeadID = 0;         // the running chain; 0 when none runs
  OrderedSet<int> completeGuide;
  std::unique_ptr<GuideTrigger> guideTrigger;
  bool Guiding = false;
  std::function<void()> EndAction;                // run once when the running chain ends
  std::function<void()> FocusingAction;           // run once when the running chain ends (the room resumes)
  int currentID = 0;                              // the row that ran last
  engine::Ref<engine::GameObject> guideListener;  // owns the trigger listeners

  GuideManager();
  ~GuideManager();

  static void Init();
  static bool IsGuideComplete(int id);
  void AddPrepareGuide(int id, bool immediately);
  void StartPrepareGuide();
  void ExecuteGuide(int id);
  void ExecuteNextGuideBySort(int sort);
  int GetNextGuideIDBySort(int sort) const;
  const OrderedMap<std::string, int>* GetTriggerDic(const std::string& triggerType) const;
  void PublicSave();
  void SaveGuideComplete(int guideID);
  void SaveData();
  void TestGuide(int id);
  void SkipGuide() {}
  bool MainViewHasGuide();
  bool HasMainGuide(const std::string& triggerName, const std::string& trigger, int featureId);
  // The running chain cannot go on: logs why, puts back what its step changed and ends it without
  // marking it complete, so the next start registers it again (or repairs it through its
  // "guide_break" chain); the queue then goes on.
  void BreakChain(const std::string& reason);
  // The home screen is what the player sees: its overlay in front, or only its navigation bar (and
  // the tutorial's own views) over it.
  static bool HomeInFront();

 private:
  void EndChain(const GuideConfig& endRow);
};
