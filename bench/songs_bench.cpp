// Three songs played end to end headless in the launched game, each with its own audio: a player with
// progress goes from the home screen to the song list and plays its three pack songs from there, each
// to its settlement and back, every frame drawn into the headless display. scripts/bench runs this
// program under /usr/bin/time -v for its peak memory; the counters report the frames and the peak
// resident size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/device/log.h"
#include "song_list_driver.h"

namespace {

void BM_PlayThreeSongs(benchmark::State& state) {
  engine::Log::SetEcho(false);
  homebench::PreparedFolder folder("quill_three_songs_");
  long long frames = 0;
  for (auto _ : state) {
    homebench::Home game(folder.path, true, songlist::NoGuideSettings(folder.path));
    if (!game.Launch()) {
      state.SkipWithError("the home screen did not open");
      return;
    }
    songlist::Player player(game);
    if (std::string error = player.PlaySongs(); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    frames = player.frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["peak_rss_mb"] = songlist::PeakResidentMb();
  std::string label;
  for (int level : songlist::kLevels) label += (label.empty() ? "level " : " ") + std::to_string(level);
  state.SetLabel(label);
}
BENCHMARK(BM_PlayThreeSongs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
