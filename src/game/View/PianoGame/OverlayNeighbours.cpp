#include "View/PianoGame/OverlayNeighbours.h"

#include <set>

#include "Base/AppManager.h"
#include "Tool/ClickEffect.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace {

const std::vector<std::string> kPending = {
    "RankingManager",
};

struct Logged {
  std::set<std::string> names;
};

// Logs once per engine that `name` is not in the build.
void Missing(const std::string& name) {
  auto& logged = engine::Engine::Current()->Service<Logged>();
  if (logged.names.insert(name).second) engine::Log::Warning("overlays: " + name + " is not in this build; skipped");
}

}  // namespace

namespace OverlayNeighbours {

void SetClickEffect(bool on) {
  AppManager* app = AppManager::inst;
  if (ClickEffect* effect = app ? app->gameObject()->GetComponent<ClickEffect>() : nullptr) effect->SetEnable(on);
}

bool RankingStarted() { return false; }

void DownloadThisWeekData(int levelId) { Missing("RankingManager"); }

void CheckWeekPoints() { Missing("RankingManager"); }

std::vector<std::string> Pending() { return kPending; }

}  // namespace OverlayNeighbours
