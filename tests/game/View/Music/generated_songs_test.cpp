// The songs the build renders: every chart parses and follows its difficulty, every MP3 decodes, and
// the built-in pack catalog points at files that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "View/Music/JsonRead.h"
#include "engine/assets/catalog.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"

namespace fs = std::filesystem;

namespace {

// The songs come out of the build tree, so they have to be rendered before these tests run.
const fs::path kGenerated = fs::path(QUILL_BINARY_DIR) / "generated";

// With the error code, a missing folder gives an empty list instead of an exception, and a count
// check can then report it. Sorting is needed because the directory order is unspecified.
std::vector<fs::path> SongFolders() {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kGenerated / "songserver", ec))
    if (e.is_directory()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Counts what the player has to hit. The start and end markers and the hold ends are left out, so
// a hold made of tag01 and tag02 counts once.
int Taps(const std::vector<Rhythm>& events) {
  int n = 0;
  for (const Rhythm& r : events)
    if (r.pressKey != "startHigh" && r.pressKey != "endHigh" && r.pressKey != "tag02" && r.pressKey != "tag04") ++n;
  return n;
}

TEST(GeneratedSongs, EveryChartParsesAndFollowsItsDifficulty) {
  const auto folders = SongFolders();
  ASSERT_EQ(folders.size(), 12u) << "the build renders twelve songs into " << kGenerated / "songserver";
  static const std::vector<std::string> kKinds = {"light", "Inslight", "heavy", "SPheavy",   "tag01",
                                                  "tag02", "tag03",    "tag04", "startHigh", "endHigh"};
  for (const fs::path& folder : folders) {
    // Tap counts keyed by the difficulty letter that ends the chart's name.
    std::map<std::string, int> taps;
    std::vector<fs::path> charts;
    for (const auto& e : fs::directory_iterator(folder / "json")) charts.push_back(e.path());
    ASSERT_EQ(charts.size(), 3u) << folder;
    for (const fs::path& chart : charts) {
      SCOPED_TRACE(chart.string());
      auto text = engine::ReadWholeFile(chart);
      ASSERT_TRUE(text);
      JsonRead reader;
      ASSERT_TRUE(reader.ParseENJsonToObj(*text)) << reader.error();
      ASSERT_GE(reader.rhythms.size(), 30u);
      int starts = 0, ends = 0, holds = 0, holdEnds = 0;
      float last = 0;
      for (const Rhythm& r : reader.rhythms) {
        EXPECT_NE(std::find(kKinds.begin(), kKinds.end(), r.pressKey), kKinds.end()) << r.pressKey;
        // The reader adds its shift to each time, so an event written at 0 lands exactly on this
        // bound.
        EXPECT_GE(r.time, JsonRead::kTimeShift);
        EXPECT_GE(r.time, last) << "charts are written in playing order";
        last = r.time;
        // Comparisons add 0 or 1, so each line counts the events of its kind.
        starts += r.pressKey == "startHigh";
        ends += r.pressKey == "endHigh";
        holds += r.pressKey == "tag01" || r.pressKey == "tag03";
        holdEnds += r.pressKey == "tag02" || r.pressKey == "tag04";
      }
      EXPECT_EQ(starts, 1);
      EXPECT_EQ(ends, 1);
      // Only the totals are compared; which end belongs to which hold is not looked at.
      EXPECT_EQ(holds, holdEnds) << "every hold has its end";
      std::string stem = chart.stem().string();
      // The last character of the stem is the difficulty: SG001_E counts under "E".
      taps[stem.substr(stem.size() - 1)] = Taps(reader.rhythms);
    }
    // Easy must have strictly fewer taps than Normal, while Normal and Hard may be equal.
    EXPECT_LT(taps["E"], taps["N"]) << folder;
    EXPECT_LE(taps["N"], taps["H"]) << folder;
  }
}

// Names the kinds that put a tile on the track. Markers, hold ends and unknown kinds are left out,
// so they don't shorten the measured gaps.
bool StartsTiles(const std::string& k) {
  return k == "light" || k == "Inslight" || k == "heavy" || k == "SPheavy" || k == "tag01" || k == "tag03";
}

// The hardest songs' Hard charts: at least 4 tile starts a second over the song, 30 in their busiest
// 5 s, the closest starts about 0.1 s apart, and holds, inserted taps and pairs among them. No chart
// starts two tiles less than 0.1 s apart.
TEST(GeneratedSongs, HardestSongsHaveDenseHardCharts) {
  static const std::vector<std::string> kHardest = {"SG003", "SG004", "SG007", "SG008", "SG009"};
  for (const fs::path& folder : SongFolders()) {
    for (const auto& e : fs::directory_iterator(folder / "json")) {
      const std::string stem = e.path().stem().string();
      SCOPED_TRACE(stem);
      auto text = engine::ReadWholeFile(e.path());
      ASSERT_TRUE(text);
      JsonRead reader;
      ASSERT_TRUE(reader.ParseENJsonToObj(*text)) << reader.error();
      std::vector<float> starts;
      std::map<std::string, int> kinds;
      for (const Rhythm& r : reader.rhythms) {
        ++kinds[r.pressKey];
        if (StartsTiles(r.pressKey)) starts.push_back(r.time);
      }
      // Starts far above any real gap, so the first pair of starts replaces it.
      float shortest = 1e9f;
      int busiest = 0;
      // Slides a window over the start times, which must be ascending. lo advances until the
      // window spans less than 5000 ms: with starts at 0, 2000 and 5000, the last one drops the
      // first, leaving two.
      for (size_t lo = 0, hi = 0; hi < starts.size(); ++hi) {
        while (starts[hi] - starts[lo] >= 5000) ++lo;
        busiest = std::max(busiest, static_cast<int>(hi - lo + 1));
        if (hi > 0) shortest = std::min(shortest, starts[hi] - starts[hi - 1]);
      }
      // Checked before the filter below, so the lower limit on gaps covers the charts of every
      // song and difficulty.
      EXPECT_GE(shortest, 100.f);
      const std::string id = stem.substr(0, 5);
      // What follows applies only to Hard charts of the listed songs. The first five characters of
      // the stem are the song id.
      if (stem.back() != 'H' || std::find(kHardest.begin(), kHardest.end(), id) == kHardest.end()) continue;
      const std::string name = folder.filename().string();
      engine::AudioClipPtr clip = engine::AudioClip::LoadFile(folder / (name + ".mp3"));
      ASSERT_TRUE(clip);
      // The clip length is in seconds, while the chart times are in milliseconds.
      EXPECT_GE(static_cast<float>(starts.size()) / clip->length(), 4.f);
      EXPECT_GE(busiest, 30);
      // Together with the lower limit this puts the closest pair between 100 and 125 ms.
      EXPECT_LE(shortest, 125.f);
      for (const char* kind : {"light", "Inslight", "heavy", "tag01"}) EXPECT_GT(kinds[kind], 0) << kind;
    }
  }
}

TEST(GeneratedSongs, EverySongDecodesAndHasItsCover) {
  const auto folders = SongFolders();
  ASSERT_EQ(folders.size(), 12u);
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    SCOPED_TRACE(name);
    std::string error;
    engine::AudioClipPtr clip = engine::AudioClip::LoadFile(folder / (name + ".mp3"), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_GE(clip->length(), 40.0f);
    EXPECT_LE(clip->length(), 80.0f);
    EXPECT_TRUE(clip->streamed()) << "a song is streamed, not decoded whole";
    // A frame holds one value for each of the two channels, hence twice the sample count. The
    // channel check above doesn't stop the test, so the buffer relies on stereo.
    std::vector<float> pcm(static_cast<size_t>(clip->samples()) * 2);
    // Reads the whole song in one call, which shows that it decodes to its end and not just that
    // it opens.
    ASSERT_EQ(clip->ReadFrames(0, clip->samples(), pcm.data()), clip->samples());
    float peak = 0;
    // Uses absolute values, so negative swings count towards the peak as well.
    for (float v : pcm) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << "the song is not silent";
    auto cover = engine::ReadWholeFile(folder / "fm" / (name + ".jpg"));
    ASSERT_TRUE(cover);
    ASSERT_GT(cover->size(), 1000u);
    EXPECT_EQ(cover->substr(0, 3), "\xFF\xD8\xFF") << "a JPEG";
  }
}

TEST(GeneratedSongs, PackCatalogHoldsTheFirstLevelsSongs) {
  auto text = engine::ReadWholeFile(kGenerated / "songs.catalog.json");
  ASSERT_TRUE(text);
  std::string error;
  auto catalog = engine::Catalog::Parse(*text, &error);
  ASSERT_TRUE(catalog) << error;
  EXPECT_EQ(catalog->KeysForLabel("All").size(), 3u * 4u) << "three songs, each with audio and three charts";
  for (const char* key : {"Song/song01.mp3", "Song/song02.mp3", "Song/song03.mp3", "Song/E/SG001_E.json",
                          "Song/N/SG002_N.json", "Song/H/SG003_H.json"}) {
    // The entry's file is relative to the generated folder, so the catalog and the songs have to
    // stay together.
    const engine::CatalogEntry* e = catalog->Find(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_TRUE(fs::is_regular_file(kGenerated / e->file)) << e->file;
  }
  EXPECT_EQ(catalog->Find("Song/song04.mp3"), nullptr) << "later levels come from the song server";
}

// Rows of a table file {"columns": [...], "rows": [[...]]} as column name -> cell text.
std::vector<std::map<std::string, std::string>> TableRows(const std::string& name) {
  // A missing table gives no rows, which the caller has to check for. Malformed JSON throws
  // instead.
  auto text = engine::ReadWholeFile(fs::path(QUILL_ASSETS_DIR) / "Config_SO" / (name + ".json"));
  if (!text) return {};
  auto table = nlohmann::json::parse(*text);
  std::vector<std::map<std::string, std::string>> rows;
  for (const auto& row : table["rows"]) {
    std::map<std::string, std::string> r;
    // Stops at the shorter of columns and row, so a short row simply lacks its last columns, and
    // reading one of those with at() throws. Text cells are taken as they are and others in their
    // JSON form, so the number 104 becomes "104".
    for (size_t i = 0; i < table["columns"].size() && i < row.size(); ++i)
      r[table["columns"][i].get<std::string>()] = row[i].is_string() ? row[i].get<std::string>() : row[i].dump();
    rows.push_back(std::move(r));
  }
  return rows;
}

TEST(GeneratedSongs, AgreeWithTheSongAndLevelTables) {
  const auto songs = TableRows("SO_SongConfig");
  const auto levels = TableRows("SO_PianoLevelConfig");
  ASSERT_FALSE(songs.empty());
  ASSERT_FALSE(levels.empty());
  auto text = engine::ReadWholeFile(kGenerated / "songs.catalog.json");
  ASSERT_TRUE(text);
  auto catalog = engine::Catalog::Parse(*text);
  ASSERT_TRUE(catalog);
  // Indexes the songs by id, so that the levels below can be followed to their song.
  std::map<std::string, std::map<std::string, std::string>> byId;
  for (const auto& song : songs) {
    SCOPED_TRACE(song.at("id"));
    byId[song.at("id")] = song;
    const fs::path folder = kGenerated / "songserver" / song.at("folderName");
    EXPECT_TRUE(fs::is_regular_file(folder / (song.at("song_filename") + ".mp3")));
    EXPECT_TRUE(fs::is_regular_file(folder / "fm" / (song.at("song_cover") + ".jpg")));
    for (const char* d : {"E", "N", "H"})
      EXPECT_TRUE(fs::is_regular_file(folder / "json" / (song.at("id") + "_" + d + ".json"))) << d;
  }
  for (const auto& level : levels) {
    // Only levels below 104 must have their song in the built-in pack.
    if (std::stoi(level.at("level_id")) >= 104) continue;
    SCOPED_TRACE(level.at("level_id"));
    // Stops on an unknown song id, since the lookup after it would otherwise insert an empty row.
    ASSERT_TRUE(byId.count(level.at("song_id")));
    const auto& song = byId[level.at("song_id")];
    EXPECT_NE(catalog->Find("Song/" + song.at("song_filename") + ".mp3"), nullptr);
    for (const char* d : {"E", "N", "H"})
      EXPECT_NE(catalog->Find(std::string("Song/") + d + "/" + song.at("id") + "_" + d + ".json"), nullptr) << d;
  }
}

}  // namespace
