#include "View/Music/MusicNeighbours.h"

#include <set>

#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace {

struct Logged {
  std::set<std::string> names;
  MusicNeighbours::CashFlight flight;
};

void Missing(const std::string& name) {
  auto& logged = engine::Engine::Current()->Service<Logged>();
  if (logged.names.insert(name).second) engine::Log::Warning("song list: " + name + " is not in this build; skipped");
}

}  // namespace

bool MusicNeighbours::DiscPreviewPlaying() {
  Missing("NavigationView.musicPlay");
  return false;
}

void MusicNeighbours::StopDiscPreview() { Missing("NavigationView.OnPlayMusic"); }

void MusicNeighbours::FlyCash(engine::Transform* target, std::function<void()> landed) {
  auto& state = engine::Engine::Current()->Service<Logged>();
  if (state.flight) {
    state.flight(target, std::move(landed));
    return;
  }
  Missing("MainView cash flight");
  if (landed) landed();
}

void MusicNeighbours::SetCashFlight(CashFlight flight) {
  engine::Engine::Current()->Service<Logged>().flight = std::move(flight);
}

std::vector<std::string> MusicNeighbours::Pending() {
  auto& logged = engine::Engine::Current()->Service<Logged>();
  return {logged.names.begin(), logged.names.end()};
}
