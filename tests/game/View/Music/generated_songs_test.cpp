// The songs the build renders: every chart parses and follows its difficulty, every MP3 decodes, and
// the built-in pack catalog points at files that exist.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "View/Music/JsonRead.h"
#include "engine/assets/catalog.h"
#include "engine/assets/resources.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGenerated = fs::path(QUILL_BINARY_DIR) / "generated";

std::vector<fs::path> SongFolders() {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kGenerated / "songserver", ec))
    if (e.is_directory()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

struct Decoded {
  bool ok = false;
  std::string error;
  double seconds = 0;
  double peak = 0;
};

Decoded DecodeMp3(const fs::path& file) {
  Decoded d;
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, nullptr), mpg123_delete);
  if (!h) return d;
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  if (mpg123_open(h.get(), file.c_str()) != MPG123_OK) {
    d.error = mpg123_strerror(h.get());
    return d;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK) {
    d.error = mpg123_strerror(h.get());
    mpg123_close(h.get());
    return d;
  }
  mpg123_format_none(h.get());
  mpg123_format(h.get(), rate, channels, MPG123_ENC_SIGNED_16);
  std::vector<unsigned char> buffer(1 << 16);
  size_t samples = 0;
  int rc = MPG123_OK;
  while (true) {
    size_t done = 0;
    rc = mpg123_read(h.get(), buffer.data(), buffer.size(), &done);
    auto* s = reinterpret_cast<const int16_t*>(buffer.data());
    for (size_t i = 0; i < done / 2; ++i) d.peak = std::max(d.peak, std::fabs(s[i] / 32768.0));
    samples += done / 2;
    if (rc == MPG123_NEW_FORMAT) continue;
    if (rc != MPG123_OK) break;
  }
  mpg123_close(h.get());
  d.ok = rc == MPG123_DONE;
  if (!d.ok) d.error = mpg123_plain_strerror(rc);
  d.seconds = channels > 0 && rate > 0 ? static_cast<double>(samples) / channels / rate : 0;
  return d;
}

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
        EXPECT_GE(r.time, JsonRead::kTimeShift);
        EXPECT_GE(r.time, last) << "charts are written in playing order";
        last = r.time;
        starts += r.pressKey == "startHigh";
        ends += r.pressKey == "endHigh";
        holds += r.pressKey == "tag01" || r.pressKey == "tag03";
        holdEnds += r.pressKey == "tag02" || r.pressKey == "tag04";
      }
      EXPECT_EQ(starts, 1);
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(holds, holdEnds) << "every hold has its end";
      std::string stem = chart.stem().string();
      taps[stem.substr(stem.size() - 1)] = Taps(reader.rhythms);
    }
    EXPECT_LT(taps["E"], taps["N"]) << folder;
    EXPECT_LE(taps["N"], taps["H"]) << folder;
  }
}

TEST(GeneratedSongs, EverySongDecodesAndHasItsCover) {
  ASSERT_EQ(mpg123_init(), MPG123_OK);
  const auto folders = SongFolders();
  ASSERT_EQ(folders.size(), 12u);
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    SCOPED_TRACE(name);
    Decoded d = DecodeMp3(folder / (name + ".mp3"));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_GE(d.seconds, 40.0);
    EXPECT_LE(d.seconds, 80.0);
    EXPECT_GT(d.peak, 0.3) << "the song is not silent";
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
    const engine::CatalogEntry* e = catalog->Find(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_TRUE(fs::is_regular_file(kGenerated / e->file)) << e->file;
  }
  EXPECT_EQ(catalog->Find("Song/song04.mp3"), nullptr) << "later levels come from the song server";
}

// Rows of a table file {"columns": [...], "rows": [[...]]} as column name -> cell text.
std::vector<std::map<std::string, std::string>> TableRows(const std::string& name) {
  auto text = engine::ReadWholeFile(fs::path(QUILL_ASSETS_DIR) / "Config_SO" / (name + ".json"));
  if (!text) return {};
  auto table = nlohmann::json::parse(*text);
  std::vector<std::map<std::string, std::string>> rows;
  for (const auto& row : table["rows"]) {
    std::map<std::string, std::string> r;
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
    if (std::stoi(level.at("level_id")) >= 104) continue;
    SCOPED_TRACE(level.at("level_id"));
    ASSERT_TRUE(byId.count(level.at("song_id")));
    const auto& song = byId[level.at("song_id")];
    EXPECT_NE(catalog->Find("Song/" + song.at("song_filename") + ".mp3"), nullptr);
    for (const char* d : {"E", "N", "H"})
      EXPECT_NE(catalog->Find(std::string("Song/") + d + "/" + song.at("id") + "_" + d + ".json"), nullptr) << d;
  }
}

}  // namespace
