/*
 * Looks up an event and a number, turned into decimal text, in the guide's trigger table to decide
 * whether the navigation bar is refreshed.
 */
#include "View/MainTask/GuideHold.h"

#include "Base/AppManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/GuideManager.h"

bool GuideHolds(const std::string& event, int key) {
  if (!AppManager::inst || !AppManager::inst->useGuide || !GuideManager::inst) return false;
  const auto* keys = GuideManager::inst->triggerList.find(event);
  return keys && keys->contains(std::to_string(key));
}

// Does not look at useGuide, so it can return a chain while GuideHolds says false.
int GuideChainFor(const std::string& event, int key) {
  if (!GuideManager::inst) return 0;
  const auto* keys = GuideManager::inst->triggerList.find(event);
  const int* chain = keys ? keys->find(std::to_string(key)) : nullptr;
  return chain ? *chain : 0;
}

void RefreshNavigationUnlessHeld(const std::string& event, int key) {
  if (!GuideHolds(event, key)) ViewManager::RefreshView(ViewType::NavigationView);
}
