/*
 * Passes the song lists' requests on to the home screen's navigation bar, if there is one, and
 * keeps the coin flight as a per-engine service.
 */
#include "View/Music/MusicNeighbours.h"

#include "View/Main/NavigationView.h"
#include "engine/loop/engine.h"

namespace {

struct Flight {
  MusicNeighbours::CashFlight flight;
};

}  // namespace

bool MusicNeighbours::DiscPreviewPlaying() { return NavigationView::Inst && NavigationView::Inst->musicPlay; }

void MusicNeighbours::StopDiscPreview() {
  if (NavigationView::Inst) NavigationView::Inst->OnPlayMusic(true);
}

void MusicNeighbours::FlyCash(engine::Transform* target, std::function<void()> landed) {
  auto& state = engine::Engine::Current()->Service<Flight>();
  // An installed flight takes over `landed`; otherwise it is run below, so a caller waiting on it
  // still goes on.
  if (state.flight) {
    state.flight(target, std::move(landed));
    return;
  }
  // No home overlay yet: nothing to fly from.
  if (landed) landed();
}

void MusicNeighbours::SetCashFlight(CashFlight flight) {
  engine::Engine::Current()->Service<Flight>().flight = std::move(flight);
}
