// Building the song catalogue, from MusicManager::Init to ready: the authored tables (3 albums, 24
// levels), and a large synthetic catalogue (40 albums of 30 levels) to show how the build scales. The
// frames in between are stepped with nothing else in the scene.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/PianoLevelConfig.h"
#include "Config/SongConfig.h"
#include "View/Music/MusicManager.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace fs = std::filesystem;

namespace {

struct Session {
  engine::Engine eng;
  fs::path dir;
  Session() {
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::temp_directory_path() / "quillmere-bench";
    engine::Device::Configure({dir / "data", {}});
    engine::Prefs::Open();
    engine::GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    engine::SecurePrefs::SetString("AALabel", "All");
  }
  ~Session() {
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Frames until the catalogue is ready; 0 when it never was.
  int Build() {
    MusicManager::Init();
    int frames = 0;
    while (!MusicManager::Instance().musicInfoSuccess && frames < 1000) {
      eng.Step(1.0 / 60.0);
      ++frames;
    }
    return MusicManager::Instance().musicInfoSuccess ? frames : 0;
  }
};

// Builds the catalogue once per iteration and reports its levels and the frames one build takes.
void BuildAndReport(benchmark::State& state, Session& s) {
  int frames = 0;
  for (auto _ : state) {
    frames = s.Build();
    if (!frames) {
      state.SkipWithError("the catalogue never became ready");
      return;
    }
  }
  const size_t levels = MusicManager::Instance().MusicList.size();
  state.counters["levels"] = static_cast<double>(levels);
  state.counters["frames"] = frames;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * levels));
}

void BM_BuildAuthoredCatalogue(benchmark::State& state) {
  Session s;
  BuildAndReport(state, s);
}
BENCHMARK(BM_BuildAuthoredCatalogue)->Unit(benchmark::kMillisecond);

void BM_BuildLargeCatalogue(benchmark::State& state) {
  Session s;
  constexpr int kAlbums = 40, kLevels = 30;
  std::vector<SongConfig> songs;
  std::vector<PianoLevelConfig> levels;
  std::vector<PianoAlbumConfig> albums;
  for (int a = 0; a < kAlbums; ++a) {
    PianoAlbumConfig album;
    album.album_id = 101 + a;
    album.albumlevel_maxnum = kLevels;
    albums.push_back(album);
    for (int i = 1; i <= kLevels; ++i) {
      SongConfig song;
      song.id = "L" + std::to_string(1000 + a * 100 + i);
      song.song_name = "Song " + song.id;
      song.song_cover = song.folderName = song.song_filename = song.id;
      song.levelDegree = {"1", "3", "6"};
      songs.push_back(song);
      PianoLevelConfig level;
      level.level_id = (album.album_id % 100) * 100 + i;
      level.level_album_id = album.album_id;
      level.song_id = song.id;
      level.Difficulty = i % 3;
      levels.push_back(level);
    }
  }
  SongConfig::UseRows(songs);
  PianoLevelConfig::UseRows(levels);
  PianoAlbumConfig::UseRows(albums);
  BuildAndReport(state, s);
}
BENCHMARK(BM_BuildLargeCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
