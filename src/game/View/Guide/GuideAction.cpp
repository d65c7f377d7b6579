#include "View/Guide/GuideAction.h"

#include "Main/ViewManager.h"
#include "View/Guide/GuideManager.h"
#include "engine/device/log.h"

void GuideAction::Init() {
  guideAction.clear();
  guideAction["start"] = [this] { start(); };
}

void GuideAction::ExecuteGuide(const GuideConfig& row) {
  config = row;
  auto it = guideAction.find(row.eventType);
  if (it == guideAction.end() || !it->second) {
    engine::Log::Error("not find guide eventType:" + row.eventType + ",id=" + std::to_string(row.id));
    return;
  }
  it->second();
}

void GuideAction::execute_next_guide() {
  if (maskClick) {
    maskClick = false;
    ViewManager::SetViewBackSorting(0, false, true);
  }
  GuideManager* guide = GuideManager::inst;
  if (!guide) return;
  if (config.finish) guide->PublicSave();
  guide->ExecuteNextGuideBySort(config.sort + 1);
}

void GuideAction::start() { execute_next_guide(); }
