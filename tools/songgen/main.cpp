// Renders the built-in songs into the generated folder, under the names the song table gives them:
//   songs.catalog.json                      addressable catalog of the built-in packs (keys "Song/...")
//   packs/Song/<file>.mp3, packs/Song/<d>/<id>_<d>.json     songs of the levels below 104
//   songserver/<folder>/<file>.mp3, .../fm/<cover>.jpg, .../json/<id>_<d>.json   every song
//   songs.stamp                             written last; the build's output marker
// Every chart is checked for tiles that could share a lane at once, and its density is printed.
// usage: songgen OUTPUT_DIR SONG_TABLE LEVEL_TABLE CONST_TABLE
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "chart.h"
#include "cover.h"
#include "lanes.h"
#include "melodies.h"
#include "mp3.h"
#include "output.h"
#include "score.h"
#include "synth.h"
#include "tables.h"

namespace fs = std::filesystem;
using namespace songgen;

namespace {

constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

std::string FileBase(const SongDef& s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "song%02d", s.number);
  return buf;
}

struct Rendered {
  std::vector<uint8_t> mp3;
  double seconds = 0;
  std::string error;
};

void Generate(const fs::path& out, const Tables& tables, const Scroll& scroll) {
  const auto& songs = Songs();
  std::vector<SongRow> rows;
  for (const SongDef& s : songs) {
    auto it = tables.byFile.find(FileBase(s));
    if (it == tables.byFile.end()) throw std::runtime_error("the song table has no row for " + FileBase(s));
    rows.push_back(it->second);
  }
  std::vector<Score> scores;
  for (const SongDef& s : songs) scores.push_back(BuildScore(s));

  std::vector<Rendered> rendered(songs.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < songs.size(); ++i)
    workers.emplace_back([&, i] {
      try {
        Pcm pcm = Render(scores[i]);
        rendered[i].seconds = static_cast<double>(pcm.frames()) / kSampleRate;
        rendered[i].mp3 = EncodeMp3(pcm);
      } catch (const std::exception& e) {
        rendered[i].error = e.what();
      }
    });
  for (auto& w : workers) w.join();
  for (size_t i = 0; i < songs.size(); ++i)
    if (!rendered[i].error.empty()) throw std::runtime_error(songs[i].title + ": " + rendered[i].error);

  // Write everything into a fresh folder, then swap it in, so no stale file of an older run stays.
  const fs::path next = out / ".songs.next";
  fs::remove_all(next);
  const fs::path packs = next / "packs", server = next / "songserver";
  // The engine's catalog form: {"entries": {"<key>": {"file": "<path below the generated folder>", "labels": [...]}}}
  nlohmann::json catalog = {{"entries", nlohmann::json::object()}};
  auto addEntry = [&](const std::string& key) {
    catalog["entries"][key] = {{"file", "packs/" + key}, {"labels", {"All"}}};
  };

  for (size_t i = 0; i < songs.size(); ++i) {
    const SongDef& s = songs[i];
    const SongRow& row = rows[i];
    const std::string_view mp3(reinterpret_cast<const char*>(rendered[i].mp3.data()), rendered[i].mp3.size());
    const fs::path folder = server / row.folder;
    WriteFileAtomic(folder / (row.file + ".mp3"), mp3);
    WriteCover(s, row.name.empty() ? s.title : row.name, folder / "fm" / (row.cover + ".jpg"));
    const bool inPack = tables.packedIds.count(row.id) > 0;
    if (inPack) {
      WriteFileAtomic(packs / "Song" / (row.file + ".mp3"), mp3);
      addEntry("Song/" + row.file + ".mp3");
    }
    std::printf("songgen: %s, %.1f s\n", s.title.c_str(), rendered[i].seconds);
    for (Difficulty d : kDifficulties) {
      const std::vector<ChartEvent> chart = MakeChart(scores[i], d, scroll);
      std::string why;
      if (FirstLaneClash(chart, scroll, &why) >= 0) throw std::runtime_error(s.title + " " + Letter(d) + ": " + why);
      const std::string name = row.id + "_" + Letter(d) + ".json";
      const std::string json = ChartJson(chart);
      WriteFileAtomic(folder / "json" / name, json);
      if (inPack) {
        WriteFileAtomic(packs / "Song" / Letter(d) / name, json);
        addEntry(std::string("Song/") + Letter(d) + "/" + name);
      }
      const Density m = Measure(chart, rendered[i].seconds);
      std::printf(
          "songgen:   %s %3d starts (%3d tiles) %4.2f/s, busiest 5 s %2d (%4.1f/s), gaps from %3.0f ms, scroll gap "
          "%3.0f ms\n",
          Letter(d), m.starts, m.tiles, m.perSecond, m.busiest5s, m.busiest5s / 5.0, m.shortestGapMs, m.scrollGapMs);
    }
  }
  for (const char* part : {"packs", "songserver"}) {
    fs::remove_all(out / part);
    fs::rename(next / part, out / part);
  }
  fs::remove_all(next);
  WriteFileAtomic(out / "songs.catalog.json", catalog.dump(2));
  WriteFileAtomic(out / "songs.stamp", std::to_string(songs.size()) + " songs\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: songgen OUTPUT_DIR SONG_TABLE LEVEL_TABLE CONST_TABLE\n");
    return 2;
  }
  if (IMG_Init(IMG_INIT_JPG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "songgen: cannot start SDL_image/SDL_ttf: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 0;
  try {
    // Inserted taps speed the scroll up by one tile height less twice the constant "110".
    Scroll scroll;
    scroll.insertAllowance = 1 - 2 * ReadConstant(argv[4], "110");
    Generate(argv[1], ReadTables(argv[2], argv[3]), scroll);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "songgen: %s\n", e.what());
    rc = 1;
  }
  TTF_Quit();
  IMG_Quit();
  return rc;
}
