/*
 * Checks how song progress is stored and how song files are located. Progress records hold a level
 * and a mode and read and write the encrypted store under keys built from the two, so several
 * tests plant or inspect raw keys next to the accessors. Some reads also write: they derive a
 * played or unlocked mark and save it. The path tests build clip, cover and chart descriptions
 * from one song and compare the pack, server and cache paths, which depend on the level number and
 * the stored region label.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "InfoStructures/CoverInfo.h"
#include "InfoStructures/MusicClipInfo.h"
#include "InfoStructures/MusicInfo.h"
#include "InfoStructures/MusicJsonInfo.h"
#include "InfoStructures/SongPaths.h"
#include "View/Music/MusicManager.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

// Echo is off during each test because some provoke log messages on purpose; the log is emptied so
// that searches see this test's lines. The data folder is new for each test, so the stores start
// without progress.
class MusicRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  // The level is set apart from the constructor, whose first argument is the difficulty number,
  // and it has to be set before a property is used because it is part of each key.
  static MusicModeInfo Record(int level, int mode) {
    MusicModeInfo m(3, mode);
    m.SetId(level);
    return m;
  }
  // One file stem serves as folder, cover and music name, while the chart names come from the id.
  // The record is for mode 1, so its keys look like 106_1_score.
  static MusicInfo Song(int level, const std::string& id, const std::string& file) {
    MusicInfo info;
    info.musicId = id;
    info.levelId = level;
    info.musicName = "Ode to Joy";
    info.singerName = "Beethoven";
    info.coverFile = file + ".jpg";
    info.musicFile = file + ".mp3";
    info.folderName = file;
    info.modeInfo = Record(level, 1);
    return info;
  }

  engine::Engine eng;
  TempDataDir data{nlohmann::json{{"SongServerBase", "https://songs.example/base"}}};
};

// Best values carry level and mode in the key, the unlock mark is the bare 205_1, and the weekly
// values leave out the mode.
TEST_F(MusicRecords, EachPropertyGoesToItsOwnKeyAndSurvivesARestart) {
  MusicModeInfo m = Record(205, 1);
  m.SetScore(120);
  m.SetStars(2);
  m.SetFullperfect(1);
  m.SetWeekFullperfect(2);
  m.SetPlayed(true);
  m.SetUnlock(true);
  m.SetWeekPoint(340);
  m.SetWeekStars(3);
  // Reopening makes the reads below come from what was written to disk, not from values still in
  // memory.
  data.ReopenStores();
  const std::pair<const char*, int> expected[] = {
      {"205_1_score", 120}, {"205_1_stars", 2}, {"205_1_fullperfect", 1}, {"205_1_weekfullperfect", 2},
      {"205_1_played", 1},  {"205_1", 1},       {"205_weekPoint", 340},   {"205_weekStars", 3}};
  // The default of -1 tells a missing key apart from a stored 0.
  for (const auto& [key, value] : expected) EXPECT_EQ(SecurePrefs::GetInt(key, -1), value) << key;
  EXPECT_FALSE(PlayerPrefs::HasKey("205_1_score")) << "progress lives in the encrypted store";
  EXPECT_EQ(m.score(), 120);
  EXPECT_EQ(m.stars(), 2);
  EXPECT_EQ(m.fullperfect(), 1);
  EXPECT_EQ(m.weekFullperfect(), 2);
  EXPECT_TRUE(m.played());
  EXPECT_TRUE(m.unlock());
  EXPECT_EQ(m.weekPoint(), 340);
  EXPECT_EQ(m.weekStars(), 3);
}

TEST_F(MusicRecords, MissingValuesReadAsNothing) {
  MusicModeInfo m = Record(304, 1);
  EXPECT_EQ(m.score(), 0);
  EXPECT_EQ(m.stars(), 0);
  EXPECT_FALSE(m.played());
  EXPECT_FALSE(m.unlock());
  EXPECT_FALSE(SecurePrefs::HasKey("304_1")) << "reading a locked level writes nothing";
}

// Modes below 1 share the first word and modes from 2 up share the third, so -1 and 3 still get a
// valid key. The number shown is the first constructor argument, unchanged.
TEST_F(MusicRecords, DifficultyWordKeyFollowsTheMode) {
  EXPECT_EQ(MusicModeInfo(1, -1).difficulty, "difficulty_grade1");
  EXPECT_EQ(MusicModeInfo(1, 0).difficulty, "difficulty_grade1");
  EXPECT_EQ(MusicModeInfo(4, 1).difficulty, "difficulty_grade2");
  EXPECT_EQ(MusicModeInfo(7, 2).difficulty, "difficulty_grade3");
  EXPECT_EQ(MusicModeInfo(7, 3).difficulty, "difficulty_grade3");
  EXPECT_EQ(MusicModeInfo(7, 2).difficultyNum, 7);
}

TEST_F(MusicRecords, FirstLevelIsUnlockedWithoutStoringAnything) {
  MusicModeInfo first = Record(101, 0);
  EXPECT_TRUE(first.unlock());
  EXPECT_FALSE(SecurePrefs::HasKey("101_0"));
  EXPECT_FALSE(Record(102, 0).unlock());
}

// Level 201 waits for chapter 102. While the chapter is 101 the read gives false and stores
// nothing; once the chapter is reached the same read gives true and writes 201_0.
TEST_F(MusicRecords, FirstLevelOfAnAlbumOpensWithItsChapter) {
  SecurePrefs::SetInt("taskChapter", 101);
  EXPECT_FALSE(Record(201, 0).unlock());
  EXPECT_FALSE(SecurePrefs::HasKey("201_0"));
  SecurePrefs::SetInt("taskChapter", 102);
  EXPECT_TRUE(Record(201, 0).unlock());
  EXPECT_EQ(SecurePrefs::GetInt("201_0"), 1) << "the unlock is stored when first read";
  EXPECT_FALSE(Record(202, 0).unlock()) << "other levels wait to be bought, won or granted";
  EXPECT_FALSE(Record(301, 0).unlock());
}

// The score is planted directly in the store, past SetScore, so no setter has marked the level as
// played or unlocked. Both marks have to be derived from the score when they are read.
TEST_F(MusicRecords, AWonLevelReadsAsUnlockedAndPlayed) {
  SecurePrefs::SetInt("203_1_score", 5);
  MusicModeInfo m = Record(203, 1);
  EXPECT_TRUE(m.played());
  EXPECT_EQ(SecurePrefs::GetInt("203_1_played"), 1) << "the read stores the played mark";
  EXPECT_TRUE(m.unlock());
  EXPECT_EQ(SecurePrefs::GetInt("203_1"), 1);
}

// A level is counted when its score goes from zero to a positive value: 0 to 120 counts, 120 to
// 300 does not. The checks use absolute numbers, so the catalogue has to start the test at 0.
TEST_F(MusicRecords, FirstScoreCountsTheLevelAsClearedOnce) {
  MusicManager& catalogue = MusicManager::Instance();
  MusicModeInfo m = Record(104, 1);
  m.SetScore(0);
  EXPECT_EQ(catalogue.levelclear, 0);
  m.SetScore(120);
  EXPECT_EQ(catalogue.levelclear, 1);
  m.SetScore(300);
  EXPECT_EQ(catalogue.levelclear, 1);
  m.SetScore(0);
  EXPECT_EQ(catalogue.levelclear, 1);
  EXPECT_EQ(m.score(), 0) << "the setter stores what it is given";
}

// The count follows the change of the played mark, so setting it again adds nothing.
TEST_F(MusicRecords, PlayingTwiceCountsOnce) {
  MusicManager& catalogue = MusicManager::Instance();
  MusicModeInfo m = Record(105, 1);
  m.SetPlayed(true);
  m.SetPlayed(true);
  EXPECT_EQ(catalogue.levelconsume, 1);
  EXPECT_TRUE(m.played());
}

TEST_F(MusicRecords, WeeklyValuesAreSharedByBothModes) {
  // Both records are built before anything is written, so the normal one can see the hard one's
  // weekly values only by reading the store at each call.
  MusicModeInfo normal = Record(308, 1), hard = Record(308, 2);
  hard.SetWeekPoint(77);
  hard.SetWeekStars(2);
  EXPECT_EQ(normal.weekPoint(), 77);
  EXPECT_EQ(normal.weekStars(), 2);
  hard.SetScore(50);
  EXPECT_EQ(normal.score(), 0) << "best values are per mode";
}

// The limit is strict: a best score of 1 is not a clear, 2 is.
TEST_F(MusicRecords, ClearNeedsABestScoreAboveOne) {
  MusicInfo info = Song(106, "SG006", "song06");
  EXPECT_FALSE(info.clear());
  info.modeInfo->SetScore(1);
  EXPECT_FALSE(info.clear());
  info.modeInfo->SetScore(2);
  EXPECT_TRUE(info.clear());
  EXPECT_FALSE(MusicInfo().clear()) << "the empty record of an unknown level";
}

// Opening level 201 also opens its album under 102_Unlock, kept in the plain preferences while the
// level's own mark is in the encrypted ones. Level 302 is not the first of its album, so no album
// key appears.
TEST_F(MusicRecords, UnlockOpensTheLevelAndTheAlbumOfItsFirstLevel) {
  MusicInfo first = Song(201, "SG009", "song09");
  first.Unlock(false);
  EXPECT_EQ(SecurePrefs::GetInt("201_1"), 1);
  EXPECT_TRUE(PlayerPrefs::GetBool("102_Unlock"));
  MusicInfo later = Song(302, "SG006", "song06");
  later.Unlock(true);
  EXPECT_EQ(SecurePrefs::GetInt("302_1"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("103_Unlock"));
  EXPECT_FALSE(SecurePrefs::HasKey("302_2")) << "the hard record is not touched";
}

// The search ignores case and accepts part of a word: ODE is found in the title and beeth in the
// singer's name.
TEST_F(MusicRecords, ContainLooksAtTitleAndSinger) {
  MusicInfo info = Song(102, "SG002", "song02");
  EXPECT_TRUE(info.Contain("ODE"));
  EXPECT_TRUE(info.Contain("beeth"));
  EXPECT_FALSE(info.Contain("mozart"));
}

// Level 102 ships inside the packs, so its address type is Local. Without a region label the clip
// lies under Song and the chart in a subfolder named after its letter; with a label both move to
// folders below the label and the letter stays only in the file name.
TEST_F(MusicRecords, PackedLevelsAreAddressedInThePacksByRegionLabel) {
  MusicInfo info = Song(102, "SG002", "song02");
  MusicClipInfo clip(info);
  EXPECT_EQ(clip.AddressType, AddressType::Local);
  EXPECT_EQ(clip.AddressablePath, "Song/song02.mp3");
  MusicJsonInfo chart(info, "N");
  EXPECT_EQ(chart.FileName, "SG002_N.json");
  EXPECT_EQ(chart.AddressType, AddressType::Local);
  EXPECT_EQ(chart.LocalPath, "Song/N/SG002_N.json");
  EXPECT_TRUE(chart.UrlIsValid());

  SecurePrefs::SetString("AALabel", "BR");
  // The paths are filled in when the objects are built, so new ones are made after the label is
  // stored.
  EXPECT_EQ(MusicClipInfo(info).AddressablePath, "BR/LocalClip/song02.mp3");
  EXPECT_EQ(MusicJsonInfo(info, "N").LocalPath, "BR/LocalJson/SG002_N.json");
}

// Level 205 is downloaded. The server path has a folder per song, but the cache is sorted by kind
// (bgm, fm, json) and uses the file name alone, so file names must differ between songs.
TEST_F(MusicRecords, LaterLevelsComeFromTheServerThroughTheCache) {
  MusicInfo info = Song(205, "SG001", "song01");
  const std::string dataPath = data.path().string();
  MusicClipInfo clip(info);
  EXPECT_EQ(clip.AddressType, AddressType::Http);
  EXPECT_EQ(clip.HttpPath, "https://songs.example/base/song01/song01.mp3");
  EXPECT_EQ(clip.CachePath, dataPath + "/Download/bgm/song01.mp3");
  CoverInfo cover(info);
  EXPECT_EQ(cover.AddressType, AddressType::Http);
  EXPECT_EQ(cover.HttpPath, "https://songs.example/base/song01/fm/song01.jpg");
  EXPECT_EQ(cover.CachePath, dataPath + "/Download/fm/song01.jpg");
  MusicJsonInfo chart(info, "H");
  EXPECT_EQ(chart.HttpPath, "https://songs.example/base/song01/json/SG001_H.json");
  EXPECT_EQ(chart.CachePath, dataPath + "/Download/json/SG001_H.json");
  EXPECT_TRUE(chart.UrlIsValid());
  // The check chooses by address type, and a value outside the enum throws instead of counting as
  // invalid.
  chart.AddressType = static_cast<AddressType>(7);
  EXPECT_THROW(chart.UrlIsValid(), std::out_of_range);
}

// A parent step or either kind of slash in the folder name is refused. The cache path is emptied
// too, although it does not contain the folder name.
TEST_F(MusicRecords, NamesThatCouldLeaveTheirFolderGetNoPath) {
  for (const char* bad : {"../song01", "a/b", "a\\b", ""}) {
    SCOPED_TRACE(bad);
    MusicInfo info = Song(205, "SG001", "song01");
    info.folderName = bad;
    MusicClipInfo clip(info);
    EXPECT_TRUE(clip.HttpPath.empty());
    EXPECT_TRUE(clip.CachePath.empty());
    MusicJsonInfo chart(info, "E");
    EXPECT_FALSE(chart.UrlIsValid());
  }
  // The explicit length 6 keeps the characters after the NUL, where a plain literal would end. The
  // literal is split because \001 would be read as a single octal escape.
  MusicInfo nul = Song(205,
                       std::string("SG0\0"
                                   "01",
                                   6),
                       "song01");
  EXPECT_TRUE(MusicJsonInfo(nul, "E").CachePath.empty());
  EXPECT_TRUE(engine::Log::Contains("refused in a path"));
}

// Unescaped, the # would start a fragment and cut off the rest of the path; it becomes %23 and the
// space %20. Such names are allowed, unlike those with slashes.
TEST_F(MusicRecords, UrlPartsAreEscaped) {
  MusicInfo info = Song(206, "SG002", "song02");
  info.folderName = "my song#1";
  EXPECT_EQ(CoverInfo(info).HttpPath, "https://songs.example/base/my%20song%231/fm/song02.jpg");
}

// No server is configured here, so the base must be a local file URL. It has to end in a slash
// because folder names are appended directly.
TEST(SongServerBase, DefaultsToTheGeneratedFolder) {
  engine::Engine eng;
  TempDataDir data;
  const std::string base = SongPaths::SongServerBase();
  ASSERT_EQ(base.rfind("file://", 0), 0u) << base;
  EXPECT_EQ(base.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(base.substr(7) + "song01")) << base;
}

}  // namespace
