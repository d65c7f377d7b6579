// The song catalogue: the song list it settles (default, region, remote), the albums it builds one
// per frame, the descriptors, the next and newest songs, album totals and the audio release.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/RegionLevelConfig.h"
#include "Config/SongConfig.h"
#include "Event/EventManager.h"
#include "View/Music/MusicManager.h"
#include "engine/assets/addressables.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;
namespace fs = std::filesystem;

namespace {

// Each test gets a new engine and its own temporary data folder, with the song server base set to
// a fixed address that the expected paths are built from. Members are destroyed in reverse order,
// so the data folder goes before the engine.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  // Waiting for the workers before the step makes the number of frames a test needs independent of
  // how fast background work runs.
  void Frame() {
    eng.workers().WaitIdle();
    eng.Step(1.0 / 60.0);
  }
  // Starts the catalogue and steps frames until it reports success, giving up after 100.
  // Preferences and config rows a test wants to see applied have to be in place before this call.
  // The check is an EXPECT because ASSERT can't be used in a function that returns a value.
  MusicManager& Build() {
    MusicManager::Init();
    for (int i = 0; i < 100 && !mm().musicInfoSuccess; ++i) Frame();
    EXPECT_TRUE(mm().musicInfoSuccess) << "the catalogue is ready";
    return mm();
  }
  static MusicManager& mm() { return MusicManager::Instance(); }
  static std::string Song(int level) { return mm().LevelIdToMusicInfo(level).musicId; }
  // Refers to the live mode record, so setters called through it change what the manager sees. An
  // unknown level makes at() throw.
  static MusicModeInfo& Normal(int level) { return *mm().MusicList.at(level).modeInfo; }

  engine::Engine eng;
  TempDataDir data{nlohmann::json{{"SongServerBase", "https://songs.example/base/"}}};
};

TEST_F(Catalogue, DefaultListBuildsEveryAlbumOnePerFrameWithItsDescriptors) {
  // A stored label settles the region beforehand, which leaves only the album building to watch.
  SecurePrefs::SetString("AALabel", "All");
  MusicManager::Init();
  size_t albums = 0;
  int frames = 0;
  while (!mm().musicInfoSuccess && frames < 20) {
    Frame();
    ++frames;
    // The size from the previous frame plus one is the limit, so two albums appearing in the same
    // frame would fail here.
    EXPECT_LE(mm().infoList.size(), albums + 1) << "at most one album per frame";
    albums = mm().infoList.size();
  }
  ASSERT_TRUE(mm().musicInfoSuccess);
  EXPECT_GE(frames, 5);

  const std::vector<int> album101 = {101, 102, 103, 104, 105, 106, 107, 108};
  ASSERT_EQ(mm().infoList.size(), 3u);
  EXPECT_EQ(mm().infoList.at(101), album101);
  EXPECT_EQ(mm().infoList.at(103).back(), 308);
  EXPECT_EQ(Song(101), "SG001");
  // Level 205 reuses the song of level 101. Levels and songs are therefore not one to one, which
  // the descriptor checks below depend on.
  EXPECT_EQ(Song(205), "SG001");
  EXPECT_EQ(Song(308), "SG012");
  const MusicInfo ode = mm().LevelIdToMusicInfo(102);
  EXPECT_EQ(ode.musicName, "Ode to Joy");
  EXPECT_EQ(ode.coverFile, "song02.jpg");
  EXPECT_EQ(ode.musicFile, "song02.mp3");
  EXPECT_EQ(ode.folderName, "song02");
  // Asserted before the dereferences that follow, since a song may come without a hard mode.
  ASSERT_TRUE(ode.hardMode);
  EXPECT_EQ(ode.hardMode->mode, 2);
  EXPECT_EQ(ode.hardMode->difficultyNum, 7);
  EXPECT_EQ(ode.modeInfo->difficultyNum, 2);

  // Level 308 asks for difficulty 3 of a song with three values: mode 2 and the hard chart.
  EXPECT_EQ(Normal(308).mode, 2);
  EXPECT_EQ(Normal(308).difficultyNum, 6);
  EXPECT_EQ(mm().GetJsonInfo("308")->FileName, "SG012_H.json");
  EXPECT_EQ(mm().GetJsonInfo("104")->FileName, "SG004_N.json");
  EXPECT_EQ(mm().GetJsonInfo("101")->LocalPath, "Song/E/SG001_E.json");
  EXPECT_EQ(mm().GetJsonInfo("101_hard")->FileName, "SG001_H.json");
  // Charts are described per level, not per song: 205 and 101 share SG001, yet 205 fetches its
  // chart over HTTP while 101 has a local path.
  EXPECT_EQ(mm().GetJsonInfo("205")->AddressType, AddressType::Http);

  // One audio descriptor per song; the first level of a song decides (SG001: level 101, in the pack).
  EXPECT_EQ(mm()._clipInfos.size(), 12u);
  EXPECT_EQ(mm()._covers.size(), 12u);
  EXPECT_EQ(mm().GetClipInfo("SG001")->AddressType, AddressType::Local);
  EXPECT_EQ(mm().GetClipInfo("SG001")->AddressablePath, "Song/song01.mp3");
  EXPECT_EQ(mm().GetClipInfo("SG004")->AddressType, AddressType::Http);
  // The address is the configured base followed by the song's folder and file: base + "song04/" +
  // "song04.mp3".
  EXPECT_EQ(mm().GetClipInfo("SG004")->HttpPath, "https://songs.example/base/song04/song04.mp3");
  EXPECT_EQ(mm().GetCoverInfo("SG009")->HttpPath, "https://songs.example/base/song09/fm/song09.jpg");
  EXPECT_EQ(mm().GetCoverInfo("SG009")->CachePath, data.path().string() + "/Download/fm/song09.jpg");

  // A level the catalogue lacks is an empty record.
  const MusicInfo none = mm().LevelIdToMusicInfo(999);
  EXPECT_FALSE(none.modeInfo);
  EXPECT_TRUE(none.musicId.empty());
}

TEST_F(Catalogue, FirstLaunchProbesTheRegionPacksAndSettlesOnAll) {
  // Guards the premise: with a label already stored this would not be a first launch.
  ASSERT_FALSE(SecurePrefs::HasKey("AALabel"));
  Build();
  EXPECT_EQ(SecurePrefs::GetString("AALabel"), "All");
  EXPECT_EQ(mm().infoList.size(), 3u);
  EXPECT_FALSE(PlayerPrefs::HasKey("music_list")) << "no remote list: nothing stored";
  EXPECT_FALSE(engine::Log::Contains("not found")) << "a region without its pack is not an error";
}

TEST_F(Catalogue, RegionPackGivesTheRegionsSongsAndPaths) {
  // A region pack for BR beside the built-in content: its probe file and the region's audio.
  fs::path pack = data.path().parent_path() / "regionpack";
  fs::create_directories(pack / "BR/LocalClip");
  std::ofstream(pack / "BR/BR.txt") << "BR";
  std::ofstream(pack / "region.catalog.json")
      << R"({"entries": {"BR/BR.txt": {"file": "BR/BR.txt", "labels": ["BR"]}}})";
  // The new list starts from the current resource folders, so the built-in songs can still be
  // found next to the region's.
  std::vector<fs::path> folders = engine::Resources::Folders();
  folders.push_back(pack);
  engine::Addressables::Current().SetContentFolders(folders);
  std::vector<RegionLevelConfig> rows = RegionLevelConfig::GetAllConfigs();
  // Only the first two rows name a song for BR. Level 101 becomes SG010 and 102 becomes SG011,
  // while 103 falls back to the configured SG003.
  rows[0].song_id_BR = "SG010";
  rows[1].song_id_BR = "SG011";
  RegionLevelConfig::UseRows(rows);

  Build();
  EXPECT_EQ(MusicManager::AALabel(), "BR");
  EXPECT_EQ(Song(101), "SG010");
  EXPECT_EQ(Song(102), "SG011");
  EXPECT_EQ(Song(103), "SG003");
  EXPECT_EQ(MusicManager::GetAAMusicId(101), "SG010");
  // The region's songs of the first levels come from the region pack.
  EXPECT_EQ(mm().GetClipInfo("SG010")->AddressType, AddressType::Local);
  EXPECT_EQ(mm().GetClipInfo("SG010")->AddressablePath, "BR/LocalClip/song10.mp3");
  EXPECT_EQ(mm().GetJsonInfo("101")->LocalPath, "BR/LocalJson/SG010_E.json");
}

TEST_F(Catalogue, RemoteListTextIsAppliedByRegion) {
  struct Case {
    const char* label;
    const char* text;
    const char* stored;  // null: nothing stored
    bool flagged;
  };
  // In the first case the region code is dropped, blanks are trimmed, "ab" is skipped and
  // "SG003xy" is cut to SG003. The third shows that "_", "." and a three-byte UTF-8 character also
  // separate entries, and that a GB list applies under the label All. Under All each answer sets
  // the flag, even when nothing is stored. Under TH the lists for BR and GB leave it unset, so a
  // later answer can still count. Nine songs are one too many for the eight levels of album 101.
  const Case cases[] = {
      {"BR", "BR,SG001, SG002 ,ab,SG003xy", "SG001,SG002,SG003", true},
      {"All", "BR,SG001, SG002 ,ab,SG003xy", nullptr, true},  // a region code that is not the label
      {"All", "GB_SG005\xEF\xBC\x8CSG006.SG007", "SG005,SG006,SG007", true},
      {"All", "US,SG005", nullptr, true},
      {"TH", "BR,SG001", nullptr, false},
      {"TH", "GB,SG001", nullptr, false},
      {"All", "GB,SG001,XX999", nullptr, true},  // a song the table lacks: refused
      {"All", "GB,SG001,SG002,SG003,SG004,SG005,SG006,SG007,SG008,SG009", nullptr, true},  // level 109
      {"All", "GB", nullptr, true},                                                        // no songs at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " / " + c.text);
    // The cases share one manager and one set of preferences. Without this and the reset of
    // alreadySet, the flag left by one case would make the next text be ignored.
    PlayerPrefs::DeleteAll();
    SecurePrefs::SetString("AALabel", c.label);
    MusicManager& m = mm();
    m.alreadySet = false;
    m.SetMusicList(c.text);
    EXPECT_EQ(PlayerPrefs::HasKey("music_list"), c.stored != nullptr);
    if (c.stored) {
      EXPECT_EQ(PlayerPrefs::GetString("music_list"), c.stored);
    }
    // An absent key reads as 0, so this also covers the cases in which nothing was written.
    EXPECT_EQ(PlayerPrefs::GetInt(MusicManager::ApplicationVersion()), c.flagged ? 1 : 0);
  }
  EXPECT_TRUE(engine::Log::Contains("refused"));

  // Once the version is flagged, a later answer is not looked at.
  PlayerPrefs::DeleteAll();
  // The flag is set by hand with a list that was accepted in form above, so only the flag can be
  // the reason that nothing is stored.
  PlayerPrefs::SetInt(MusicManager::ApplicationVersion(), 1);
  SecurePrefs::SetString("AALabel", "All");
  mm().alreadySet = false;
  mm().SetMusicList("GB,SG005");
  EXPECT_FALSE(PlayerPrefs::HasKey("music_list"));
}

TEST_F(Catalogue, StoredRemoteListTakesTheFirstLevelsAndShiftsNothingElse) {
  SecurePrefs::SetString("AALabel", "All");
  // Two songs replace positions 0 and 1 and the rest stay where they were: 103 keeps SG003 rather
  // than moving on to SG001. Album 101 still has eight levels and album 102 still starts with
  // SG009.
  PlayerPrefs::SetString("music_list", "SG010,SG011");
  Build();
  EXPECT_EQ(Song(101), "SG010");
  EXPECT_EQ(Song(102), "SG011");
  EXPECT_EQ(Song(103), "SG003") << "the configured songs at positions 0 and 1 are not used";
  EXPECT_EQ(Song(108), "SG008");
  EXPECT_EQ(Song(201), "SG009");
  EXPECT_EQ(mm().infoList.at(101).size(), 8u);
}

TEST_F(Catalogue, StoredRemoteListThatIsMalformedGivesTheDefaultList) {
  SecurePrefs::SetString("AALabel", "All");
  // An unknown id, an empty entry and a path in place of an id. One bad entry discards the whole
  // list, which level 102 shows: it gets SG002 from the default list.
  for (const char* bad : {"SG001,XX999", "SG001,,SG002", "../..,SG001"}) {
    SCOPED_TRACE(bad);
    // Cleared for each text, so the "refused" found below belongs to this one.
    engine::Log::Clear();
    PlayerPrefs::SetString("music_list", bad);
    Build();
    EXPECT_TRUE(engine::Log::Contains("refused"));
    EXPECT_EQ(Song(101), "SG001");
    EXPECT_EQ(Song(102), "SG002");
    EXPECT_EQ(mm().infoList.at(101).size(), 8u);
  }
}

TEST_F(Catalogue, CountersFollowTheSavedProgress) {
  SecurePrefs::SetString("AALabel", "All");
  // The score alone makes level 101 count in both counters, while 102 is only played: levelconsume
  // is 2 and levelclear is 1.
  SecurePrefs::SetInt("101_0_score", 300);  // won, so also played
  SecurePrefs::SetInt("102_0_played", 1);
  Build();
  EXPECT_EQ(mm().levelconsume, 2);
  EXPECT_EQ(mm().levelclear, 1);
  EXPECT_FALSE(mm().levelmax);
  // Scoring a level raises the counter at once, without building the catalogue again.
  Normal(103).SetScore(50);
  EXPECT_EQ(mm().levelclear, 2);
}

class NextAndNewest : public Catalogue {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the CoroutineManager. The album rows and the
    // label must then be in place before Build reads them.
    Catalogue::SetUp();
    // Albums 101, 102 and 104: the catalogue stops at the gap.
    std::vector<PianoAlbumConfig> albums;
    for (int id : {101, 102, 104}) {
      PianoAlbumConfig a;
      a.album_id = id;
      a.albumlevel_maxnum = 8;
      a.unlock_cost = {0, 300};
      albums.push_back(a);
    }
    PianoAlbumConfig::UseRows(albums);
    SecurePrefs::SetString("AALabel", "All");
    Build();
  }
};

TEST_F(NextAndNewest, NextSongWalksTheAlbumThenTheFollowingAlbums) {
  ASSERT_EQ(mm().infoList.size(), 2u);
  EXPECT_EQ(mm().GetNextSong(101, false), 102);
  // Level 108 is the last of its album, so the search goes back to the start, where 101 has no
  // score yet.
  EXPECT_EQ(mm().GetNextSong(108, false), 101) << "the album's first uncleared level";
  for (int level = 101; level <= 108; ++level) Normal(level).SetScore(5);
  EXPECT_EQ(mm().GetNextSong(108, false), 201);
  for (int level = 201; level <= 208; ++level) Normal(level).SetScore(5);
  // With both albums cleared there is nothing left to offer, and the search falls back to the very
  // first level.
  EXPECT_EQ(mm().GetNextSong(208, false), 101) << "album 104 is not reached past the gap";
  // Inside an album the next level is simply the following one, even though 204 has been cleared
  // by now.
  EXPECT_EQ(mm().GetNextSong(203, false), 204);
}

TEST_F(NextAndNewest, NewestSongFollowsUnlocksAndTheLastPlayedLevel) {
  // The first argument limits the search to an album and 0 searches the whole catalogue. The
  // second asks for a locked level instead of an unlocked, uncleared one.
  EXPECT_EQ(mm().GetNewestSong(0, false), 101) << "fresh install";
  EXPECT_EQ(mm().GetNewestSong(0, true), 102) << "the first locked level";
  EXPECT_EQ(mm().GetNewestSong(102, false), 201) << "album 102 locked, nothing played";

  // Clearing the only unlocked level leaves no candidate, so the fallback N decides: 101 with no
  // last played level, 102 once 101 is stored as the last played.
  Normal(101).SetScore(5);
  EXPECT_EQ(mm().GetNewestSong(0, false), 101) << "nothing unlocked and uncleared: N";
  SecurePrefs::SetInt("LastPlayedLevel", 101);
  EXPECT_EQ(mm().GetNewestSong(0, false), 102) << "N is the song after the last played";
  // An unlocked and uncleared level takes precedence over N, so 103 is chosen although N is still
  // 102.
  Normal(103).SetUnlock(true);
  EXPECT_EQ(mm().GetNewestSong(0, false), 103);

  // A new chapter unlocks the song to offer.
  EventManager::Dispatch("unlock_new_chapter", std::make_shared<IntArg>(102));
  EXPECT_TRUE(Normal(103).unlock());
  Normal(103).SetScore(5);
  EXPECT_EQ(mm().GetNewestSong(0, false), 102);
  EventManager::Dispatch("unlock_new_chapter", std::make_shared<IntArg>(102));
  EXPECT_TRUE(Normal(102).unlock());

  for (int level = 101; level <= 108; ++level) Normal(level).SetUnlock(true);
  for (int level = 201; level <= 208; ++level) Normal(level).SetUnlock(true);
  EXPECT_EQ(mm().GetNewestSong(0, true), 101) << "nothing locked";
}

TEST_F(Catalogue, AlbumTotalsCountOnlyTheBuiltLevels) {
  // Without songs SG007 and SG008 album 101 gets six levels.
  std::vector<SongConfig> songs;
  // These two songs sit at levels 107 and 108 of the default list, so the album shrinks to 101 to
  // 106 while its configured row is unchanged.
  for (const SongConfig& s : SongConfig::GetAllConfigs())
    if (s.id != "SG007" && s.id != "SG008") songs.push_back(s);
  SongConfig::UseRows(songs);
  SecurePrefs::SetString("AALabel", "All");
  Build();
  ASSERT_EQ(mm().infoList.at(101).size(), 6u);
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(101);
  for (int level = 101; level <= 106; ++level) {
    Normal(level).SetScore(100);
    // Level 101 gets -1 and the other five get 2 each. The expected total is 10, where a plain sum
    // would give 9.
    Normal(level).SetStars(level == 101 ? -1 : 2);
    Normal(level).SetFullperfect(2);
    // Only levels 101 and 102 earn weekly points, which gives 2 weekly finishes and 20 points. The
    // weekly stars are still counted for all six levels.
    Normal(level).SetWeekPoint(level <= 102 ? 10 : 0);
    Normal(level).SetWeekStars(1);
  }
  EXPECT_EQ(album->finishLevelCount(), 6);
  EXPECT_EQ(album->totalPointsCount(), 600);
  EXPECT_EQ(album->totalStarsCount(), 10) << "values of 0 and below are not counted";
  EXPECT_EQ(album->weekFinishLevelCount(), 2);
  EXPECT_EQ(album->totalWeekPointsCount(), 20);
  EXPECT_EQ(album->totalWeekStarsCount(), 6);
  EXPECT_EQ(album->totalAchieveMent(), 0) << "the two missing levels have no grade";
  EXPECT_EQ(album->weekAchieveMent(), 0);

  const PianoAlbumConfig* second = PianoAlbumConfig::GetConfig(102);
  // The album's grade is that of its weakest level: a single 1 among seven 2s gives 1, and raising
  // it gives 2.
  for (int level = 201; level <= 208; ++level) Normal(level).SetFullperfect(level == 201 ? 1 : 2);
  EXPECT_EQ(second->totalAchieveMent(), 1);
  Normal(201).SetFullperfect(2);
  EXPECT_EQ(second->totalAchieveMent(), 2);
  PianoAlbumConfig empty;
  empty.album_id = 109;
  EXPECT_EQ(empty.totalAchieveMent(), 2) << "an album without levels";

  EXPECT_FALSE(PlayerPrefs::HasKey("101_Unlock"));
  // Reading has a side effect for album 101: the key is absent before the call and stored as true
  // after it. Album 102 gets no such treatment and stays locked.
  EXPECT_TRUE(album->Unlock());
  EXPECT_TRUE(PlayerPrefs::GetBool("101_Unlock")) << "album 101 is stored as unlocked when read";
  EXPECT_FALSE(second->Unlock());
  // The setters work through a pointer to const because the values go to the preferences under the
  // album id, not into the config row.
  second->SetChallengeTime(3);
  second->SetChallengeWeekTime(1);
  EXPECT_EQ(SecurePrefs::GetInt("102_ChallengeTime"), 3);
  EXPECT_EQ(SecurePrefs::GetInt("102_ChallengeWeekTime"), 1);
  EXPECT_EQ(second->ChallengeTime(), 3);
}

TEST_F(Catalogue, AudioNotInUseIsReleasedAfterItsLoad) {
  SecurePrefs::SetString("AALabel", "All");
  Build();
  // Which song is in use follows from the selected level, so it is set before any clip is loaded.
  PlayerPrefs::SetInt("SelectedLevel", 102);  // SG002 is in use, SG001 is not
  int loaded = 0;
  for (const char* id : {"SG001", "SG002"})
    mm().ClipLoader.LoadClipAsync(mm().GetClipInfo(id), [&](engine::AudioClipPtr) { ++loaded; });
  // Loads finish over several frames. The limit makes a lost callback fail the next check instead
  // of looping forever.
  for (int i = 0; i < 50 && loaded < 2; ++i) Frame();
  ASSERT_EQ(loaded, 2);
  // A completed load records a time of use, and the release is judged by its age. That is why
  // SG001 is unused but not yet due.
  ASSERT_TRUE(mm().TryGetClipLastUseTime("SG001"));
  EXPECT_TRUE(mm().IsUse("SG002"));
  EXPECT_FALSE(mm().NeedRelease("SG001")) << "loaded just now";

  eng.StepFrames(200, 1.0 / 3.0);  // about 66 s: past the release time and one check
  // The clip and its time of use go together. SG002 is just as old but survives because its level
  // is selected.
  EXPECT_FALSE(mm().ClipLoader.HasClip("SG001"));
  EXPECT_FALSE(mm().TryGetClipLastUseTime("SG001"));
  EXPECT_TRUE(mm().ClipLoader.HasClip("SG002"));
}

}  // namespace
