// End to end, every shipped chart: the program starts as from the command line (headless, fixed
// 1/60 s frames, songs from the packs and a loopback song server) and a player on the keys plays
// each song at Easy, Normal and Hard to its settlement. Every tile must be judged perfect, the play
// must earn the full-perfect mark, and no two tiles of one lane may overlap at any frame: a chart a
// perfect player cannot clear is a fault of the song generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "InfoStructures/MusicJsonInfo.h"
#include "View/Music/JsonRead.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SliderManager.h"
#include "engine/assets/resources.h"
#include "game/View/PianoGame/play_program.h"

namespace {

namespace fs = std::filesystem;

using Row = std::map<std::string, std::string>;

// Rows of a table file {"columns": [...], "rows": [[...]]} as column name -> cell text.
std::vector<Row> TableRows(const std::string& name) {
  std::vector<Row> rows;
  auto text = engine::ReadWholeFile(fs::path(QUILL_ASSETS_DIR) / "Config_SO" / (name + ".json"));
  if (!text) return rows;
  auto table = nlohmann::json::parse(*text);
  for (const auto& row : table["rows"]) {
    Row r;
    for (size_t i = 0; i < table["columns"].size() && i < row.size(); ++i)
      r[table["columns"][i].get<std::string>()] = row[i].is_string() ? row[i].get<std::string>() : row[i].dump();
    rows.push_back(std::move(r));
  }
  return rows;
}

struct Song {
  std::string id, folder;
  int level = 0;  // a level of the song other than the teaching play of 101
};

void PrintTo(const Song& s, std::ostream* os) { *os << s.id << " on level " << s.level; }

std::vector<Song> ShippedSongs() {
  std::vector<Song> songs;
  const std::vector<Row> levels = TableRows("SO_PianoLevelConfig");
  for (const Row& row : TableRows("SO_SongConfig")) {
    Song s{row.at("id"), row.at("folderName"), 0};
    for (const Row& level : levels)
      if (level.at("song_id") == s.id && level.at("level_id") != "101") {
        s.level = std::stoi(level.at("level_id"));
        break;
      }
    songs.push_back(s);
  }
  return songs;
}

// Tiles of a chart as the play counts them: a pair and a double hold are two.
int Tiles(const std::vector<Rhythm>& events) {
  int n = 0;
  for (const Rhythm& r : events) {
    const std::string& k = r.pressKey;
    if (k == "light" || k == "Inslight" || k == "tag01") n += 1;
    if (k == "heavy" || k == "SPheavy" || k == "tag03") n += 2;
  }
  return n;
}

struct ShippedCharts : playtest::PlayProgramTest, ::testing::WithParamInterface<Song> {};

TEST_P(ShippedCharts, EveryDifficultyPlaysAllPerfect) {
  const Song& song = GetParam();
  ASSERT_GT(song.level, 0) << song.id << " has no level to play it on";
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(DismissGuidance());  // a fresh player's first-play panel
  for (const char* letter : {"E", "N", "H"}) {
    SCOPED_TRACE(song.id + "_" + letter);
    auto text =
        engine::ReadWholeFile(playtest::kSongServer / song.folder / "json" / (song.id + "_" + letter + ".json"));
    ASSERT_TRUE(text);
    JsonRead chart;
    ASSERT_TRUE(chart.ParseENJsonToObj(*text)) << chart.error();

    // The level asks for this difficulty's chart, which the loaders bring as they bring any chart.
    MusicManager& catalogue = MusicManager::Instance();
    const MusicInfo info = catalogue.LevelIdToMusicInfo(song.level);
    ASSERT_TRUE(info.modeInfo);
    catalogue._jsonInfos[std::to_string(song.level)] = std::make_shared<MusicJsonInfo>(info, letter);

    bot.playing = false;
    keys = playtest::KeyBot();
    OpenLevel(song.level);
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_FLOAT_EQ(View()->mintime * 1000, SliderManager::CalculateMinTime(chart.rhythms))
        << "the level plays this chart";
    ASSERT_FLOAT_EQ(View()->lastRhythm.time, chart.rhythms.back().time);
    PlayToSettlement();
    keys.LetGo();

    const StarLinePanel& bar = *StarLinePanel::Instance;
    EXPECT_TRUE(View()->if_success);
    EXPECT_EQ(bar.missCount, 0);
    EXPECT_EQ(bar.greatCount, 0);
    EXPECT_EQ(bar.goodCount, 0);
    EXPECT_EQ(bar.perfectCount, Tiles(chart.rhythms)) << "every tile judged once, perfect";
    EXPECT_EQ(SettlementManager::ComboStatus(bar.missCount, bar.perfectCount, bar.PerfectCombo()), 2)
        << "the full-perfect mark";
    EXPECT_EQ(keys.overlaps, 0) << keys.firstOverlap;
    ASSERT_TRUE(Until([&] { return info.modeInfo->fullperfect() == 2; }, 60 * 5));
  }
}

INSTANTIATE_TEST_SUITE_P(PlayEndToEnd, ShippedCharts, ::testing::ValuesIn(ShippedSongs()),
                         [](const ::testing::TestParamInfo<Song>& p) { return p.param.id; });

}  // namespace
