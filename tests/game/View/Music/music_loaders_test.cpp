// The song loaders against a loopback HTTP song server: memory, asset packs, download cache and
// server in that order; shared loads; failures reaching every waiter; the cache and its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/CoroutineManager.h"
#include "View/Music/MusicManager.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Music/loopback_song_server.h"
#include "support/temp_data_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSongServer = fs::path(QUILL_BINARY_DIR) / "generated" / "songserver";

// Binary mode keeps the bytes exact, since audio files are compared through this as well as
// charts. A file that cannot be opened reads as an empty string.
std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files of a folder other than the cache files themselves (temporary files left behind).
std::vector<std::string> FolderFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code form yields no entries for a missing folder instead of throwing, so a cache
  // folder that was never created counts as empty.
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

// Runs the real MusicManager and its loaders inside a stepped engine, with a temporary data folder
// and the loopback server. SetUp stops short of building the manager: a test first plants cache
// files or changes settings, then calls Build().
class Loaders : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::GameObject::Create("CoroutineManager", nullptr, false)->AddComponent<CoroutineManager>();
    // Set before MusicManager::Init runs, so a test that needs a dead server can overwrite the
    // address between SetUp and Build().
    engine::Settings::SetString("SongServerBase", server.Base());
    engine::SecurePrefs::SetString("AALabel", "All");
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  // One simulated frame. Waiting for the workers first means whatever they finished is ready when
  // the step runs, so the number of frames a load takes depends little on the machine's speed.
  void Frame() {
    eng.workers().WaitIdle();
    eng.Step(1.0 / 60.0);
  }
  // Steps frames until the task ends, with a bound of 200 (about 3.3 simulated seconds) so that a
  // load that hangs fails the test instead of blocking it. The assertion returns from this helper
  // alone; the calling test carries on.
  template <class T>
  void Until(const engine::Task<T>& task) {
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCompleted());
  }
  // A few more frames after a load has reported, to let work that trails its callback come to rest
  // before a test looks at the cache folder or the index.
  void Settle() {
    for (int i = 0; i < 5; ++i) Frame();
  }
  // Starts the manager and steps until the song list is in. It uses EXPECT because gtest's ASSERT
  // macros need a void function, and this one returns a reference.
  MusicManager& Build() {
    MusicManager::Init();
    for (int i = 0; i < 100 && !mm().musicInfoSuccess; ++i) Frame();
    EXPECT_TRUE(mm().musicInfoSuccess);
    return mm();
  }
  static MusicManager& mm() { return MusicManager::Instance(); }
  static ClipLoader& clips() { return mm().ClipLoader; }
  fs::path Bgm(const std::string& file) const { return data.path() / "Download/bgm" / file; }

  // Loads a song's audio and says how it ended.
  struct Outcome {
    // Counters rather than flags: a callback that ran twice shows as 2 and fails the comparison
    // with 1.
    int success = 0, fail = 0;
    engine::AudioClipPtr clip;
  };
  // The callbacks hold a reference to `o`, so the Outcome must outlive the load. With `withFail`
  // false an empty Action is passed, which is more than silence: on a pack miss it changes the
  // path the load takes, as the pack-miss test shows.
  engine::Task<bool> Load(const std::string& musicId, Outcome& o, bool withFail = true) {
    Action fail;
    if (withFail) fail = [&o] { ++o.fail; };
    return clips().LoadClipAsync(
        mm().GetClipInfo(musicId),
        [&o](engine::AudioClipPtr c) {
          ++o.success;
          o.clip = c;
        },
        nullptr, 0, fail);
  }

  // Members are built in this order and destroyed in reverse: the engine exists before SetUp
  // creates objects in it, and it outlives the server and the data folder.
  engine::Engine eng;
  TempDataDir data;
  LoopbackSongServer server{kSongServer};
};

TEST_F(Loaders, AudioComesFromMemoryPackCacheOrServerInThatOrder) {
  Build();
  // Level 101's song is in the built-in pack: no request, nothing cached.
  Outcome packed;
  Until(Load("SG001", packed));
  EXPECT_EQ(packed.success, 1);
  ASSERT_TRUE(packed.clip);
  EXPECT_EQ(packed.clip->name(), "SG001");
  // Zero in total, so building the manager has asked the server for nothing either.
  EXPECT_EQ(server.TotalRequests(), 0);
  EXPECT_FALSE(fs::exists(Bgm("song01.mp3")));

  // Level 104's song comes from the server and is written to the cache whole.
  Outcome served;
  Until(Load("SG004", served));
  Settle();
  EXPECT_EQ(served.success, 1);
  ASSERT_TRUE(served.clip);
  EXPECT_EQ(served.clip->name(), "SG004");
  EXPECT_GT(served.clip->length(), 5.f);
  // The request path is the song's folder and file, while the clip is named by its music id; the
  // cache file takes the server's file name.
  EXPECT_EQ(server.Requests("/song04/song04.mp3"), 1);
  EXPECT_EQ(FileText(Bgm("song04.mp3")), FileText(kSongServer / "song04/song04.mp3"));
  ASSERT_EQ(clips().playedMusicList.size(), 1u);
  EXPECT_EQ(clips().playedMusicList[0]->MusicId, "SG004");

  // In memory: handed out at once.
  Outcome memory;
  // Checked on the returned task without stepping a frame: a clip in memory completes the load
  // inside the call itself.
  EXPECT_TRUE(Load("SG004", memory).IsCompleted());
  EXPECT_EQ(memory.clip, served.clip);

  // Released: read back from the cache, not downloaded again.
  clips().Release("SG004");
  // Release drops the clip from memory but leaves the cache file. The request count staying at 1
  // is what proves the second load came from disk.
  Outcome cached;
  Until(Load("SG004", cached));
  EXPECT_EQ(cached.success, 1);
  EXPECT_EQ(server.Requests("/song04/song04.mp3"), 1);
  EXPECT_TRUE(mm().TryGetClipLastUseTime("SG004"));
}

// Charts follow the same route as audio: level 101 from the pack, level 104 from the server and
// then into the cache. Covers differ in having no task to wait for, so they are polled.
TEST_F(Loaders, ChartsAndCoversLoadAndCache) {
  Build();
  std::string packed, served;
  Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("101"), [&](const std::string& t) { packed = t; }));
  EXPECT_EQ(packed, FileText(kSongServer / "song01/json/SG001_E.json"));
  Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("104"), [&](const std::string& t) { served = t; }));
  Settle();
  EXPECT_EQ(served, FileText(kSongServer / "song04/json/SG004_N.json"));
  EXPECT_EQ(FileText(data.path() / "Download/json/SG004_N.json"), served);
  // One request for two charts: the packed one cost none.
  EXPECT_EQ(server.TotalRequests(), 1);

  // Two charts of one file (level 107 plays its hard chart in both modes): read once, handed to both.
  std::string normal, hard;
  // Both loads start before a frame is stepped, so the second finds the first still running and
  // joins it. With a frame loop between them it could be answered from memory or the cache, and
  // sharing would go untested.
  auto a = mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("107"), [&](const std::string& t) { normal = t; });
  auto b = mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("107_hard"), [&](const std::string& t) { hard = t; });
  Until(a);
  Until(b);
  EXPECT_FALSE(normal.empty());
  EXPECT_EQ(normal, hard);
  EXPECT_EQ(server.Requests("/song07/json/SG007_H.json"), 1);

  // A cover not yet loaded: none, and its load starts; later it is there, named after the song.
  EXPECT_FALSE(mm().CoverLoader.GetTexture("SG009"));
  for (int i = 0; i < 50 && !mm().CoverLoader.HasTextures("SG009"); ++i) Frame();
  auto cover = mm().CoverLoader.GetTexture("SG009");
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->name, "SG009");
  EXPECT_GT(cover->width(), 0);
  Settle();
  EXPECT_TRUE(fs::exists(data.path() / "Download/fm/song09.jpg"));
  EXPECT_EQ(server.Requests("/song09/fm/song09.jpg"), 1);
}

// Three loads of one song share a download that goes wrong in four ways. Each load must end, those
// with a fail callback hear it exactly once, and neither the folder nor the index keeps a trace.
TEST_F(Loaders, FailedDownloadEndsEveryWaiterAndCachesNothing) {
  struct Case {
    const char* name;
    LoopbackSongServer::Rule rule;
  };
  // The first two are complete answers with an error status, the third breaks off in transfer, and
  // the last is a complete 200 whose body is not audio, so the status alone cannot reveal it.
  const Case cases[] = {
      {"not found", {LoopbackSongServer::Mode::Status, 404, ""}},
      {"server error", {LoopbackSongServer::Mode::Status, 500, ""}},
      {"cut short", {LoopbackSongServer::Mode::Truncate, 200, ""}},
      {"not a sound", {LoopbackSongServer::Mode::Body, 200, "<html>maintenance</html>"}},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's count runs on through the loop, so each case measures from its own start:
    // expected totals are 1, 2, 3 and 4. A failure remembered from the case before would leave the
    // count unchanged.
    const int before = server.Requests("/song05/song05.mp3");
    server.SetRule("/song05/song05.mp3", c.rule);
    Outcome first, second, silent;
    auto a = Load("SG005", first);
    auto b = Load("SG005", second);
    // Without a fail callback, the task's false result is the sign that this load ended in
    // failure.
    auto s = Load("SG005", silent, false);
    Until(a);
    Until(b);
    Until(s);
    Settle();
    EXPECT_EQ(server.Requests("/song05/song05.mp3"), before + 1) << "one download for all three";
    EXPECT_EQ(first.fail, 1);
    EXPECT_EQ(second.fail, 1);
    EXPECT_EQ(first.success + second.success + silent.success, 0);
    EXPECT_FALSE(a.Result());
    EXPECT_FALSE(s.Result());
    EXPECT_TRUE(FolderFiles(data.path() / "Download/bgm").empty()) << "no file, no temporary file";
    EXPECT_TRUE(clips().playedMusicList.empty());
  }
  // The failed load is forgotten: the next request downloads again and succeeds.
  server.ClearRule("/song05/song05.mp3");
  Outcome later;
  Until(Load("SG005", later));
  Settle();
  EXPECT_EQ(later.success, 1);
  EXPECT_TRUE(fs::exists(Bgm("song05.mp3")));
}

// The server holds its answer back while 60 frames pass and a second load joins the first. Both
// then get the same clip from a single request.
TEST_F(Loaders, SlowDownloadIsSharedWhileFramesGoOn) {
  Build();
  server.SetRule("/song06/song06.mp3", {LoopbackSongServer::Mode::Hold, 200, ""});
  Outcome first, second;
  auto a = Load("SG006", first);
  // Makes sure the request has reached the server before frames are counted; otherwise the 30
  // steps might run before the download had begun.
  ASSERT_TRUE(server.WaitForRequests("/song06/song06.mp3", 1));
  // Steps the engine directly instead of through Frame(), which waits for the workers and would
  // hide a frame loop that stalls on the download.
  for (int i = 0; i < 30; ++i) eng.Step(1.0 / 60.0);  // the frame never waits for the download
  auto b = Load("SG006", second);
  for (int i = 0; i < 30; ++i) eng.Step(1.0 / 60.0);
  EXPECT_FALSE(a.IsCompleted());
  EXPECT_FALSE(b.IsCompleted());
  server.ReleaseHeld();
  Until(a);
  Until(b);
  EXPECT_EQ(first.success, 1);
  EXPECT_EQ(second.success, 1);
  EXPECT_EQ(first.clip, second.clip);
  EXPECT_EQ(server.Requests("/song06/song06.mp3"), 1);
}

// A damaged cache file fails the load that finds it and is deleted, with no request made; the
// following load then downloads. The song and the chart are put through the same two steps.
TEST_F(Loaders, DamagedCacheFilesAreDeletedAndFetchedAgain) {
  fs::create_directories(data.path() / "Download/bgm");
  fs::create_directories(data.path() / "Download/json");
  // Starts with the tag marker of an MP3 but holds no audio, so a look at the first bytes would
  // not expose it. The chart below is JSON that stops in the middle of a string.
  std::ofstream(Bgm("song04.mp3")) << "ID3 not really";
  std::ofstream(data.path() / "Download/json/SG004_N.json") << R"([{"time": 100, "pressKey": "li)";
  Build();
  ASSERT_EQ(clips().playedMusicList.size(), 1u) << "the cache file joins the index at build";

  Outcome damaged;
  Until(Load("SG004", damaged));
  EXPECT_EQ(damaged.fail, 1);
  EXPECT_FALSE(fs::exists(Bgm("song04.mp3")));
  // The failing load did not turn to the server by itself: recovery is left to the next request.
  EXPECT_EQ(server.TotalRequests(), 0);
  Outcome again;
  Until(Load("SG004", again));
  Settle();
  EXPECT_EQ(again.success, 1);
  EXPECT_EQ(FileText(Bgm("song04.mp3")), FileText(kSongServer / "song04/song04.mp3"));

  int chartFails = 0;
  std::string chart;
  Until(mm().MusicJsonLoader.LoadJsonAsync(
      mm().GetJsonInfo("104"), [&](const std::string& t) { chart = t; }, [&] { ++chartFails; }));
  EXPECT_EQ(chartFails, 1);
  EXPECT_FALSE(fs::exists(data.path() / "Download/json/SG004_N.json"));
  Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("104"), [&](const std::string& t) { chart = t; }));
  EXPECT_EQ(chart, FileText(kSongServer / "song04/json/SG004_N.json"));
}

// When the pack lacks a song, its info switches from Local to Http. A load with a fail callback
// stops there and reports; one without goes straight on to the server. Charts loaded without a
// fail go on in the same way.
TEST_F(Loaders, PackMissTurnsTheSongOverToTheServer) {
  engine::SecurePrefs::SetString("AALabel", "BR");  // no BR pack is installed
  Build();
  // Shared with the loader, so the change of AddressType made during the load is visible through
  // this pointer.
  auto info = mm().GetClipInfo("SG001");
  ASSERT_EQ(info->AddressType, AddressType::Local);
  Outcome withFail;
  Until(Load("SG001", withFail));
  EXPECT_EQ(withFail.fail, 1);
  EXPECT_EQ(info->AddressType, AddressType::Http);
  EXPECT_EQ(server.TotalRequests(), 0);
  Outcome retry;
  Until(Load("SG001", retry));
  EXPECT_EQ(retry.success, 1);
  EXPECT_EQ(server.Requests("/song01/song01.mp3"), 1);

  // Without a fail the same request goes on to the server.
  Outcome onwards;
  Until(Load("SG002", onwards, false));
  EXPECT_EQ(onwards.success, 1);
  EXPECT_EQ(server.Requests("/song02/song02.mp3"), 1);
  std::string chart;
  Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("102"), [&](const std::string& t) { chart = t; }));
  EXPECT_EQ(server.Requests("/song02/json/SG002_E.json"), 1);
  EXPECT_FALSE(chart.empty());
}

// With a dead address, success for 101 to 103 can come from the pack alone, and 104 shows where
// the server becomes necessary.
TEST_F(Loaders, LevelsBelow104PlayWithoutAServerAndLaterOnesNeedIt) {
  engine::Settings::SetString("SongServerBase", "http://127.0.0.1:1/");  // nothing listens there
  Build();
  for (int level : {101, 102, 103}) {
    SCOPED_TRACE(level);
    const MusicInfo info = mm().LevelIdToMusicInfo(level);
    Outcome audio;
    bool chart = false;
    Until(Load(info.musicId, audio));
    Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo(std::to_string(level)),
                                             [&](const std::string&) { chart = true; }));
    EXPECT_EQ(audio.success, 1);
    EXPECT_TRUE(chart);
  }
  Outcome later;
  Until(Load("SG004", later));
  EXPECT_EQ(later.fail, 1);
  EXPECT_TRUE(engine::Log::Contains("download failed"));
}

TEST_F(Loaders, FailedDownloadsNameTheirStatusInTheLog) {
  Build();
  server.SetRule("/song05/song05.mp3", {LoopbackSongServer::Mode::Status, 404, ""});
  server.SetRule("/song05/json/SG005_N.json", {LoopbackSongServer::Mode::Status, 503, ""});
  Outcome audio;
  Until(Load("SG005", audio));
  int chartFails = 0;
  Until(mm().MusicJsonLoader.LoadJsonAsync(mm().GetJsonInfo("105"), nullptr, [&] { ++chartFails; }));
  EXPECT_EQ(audio.fail, 1);
  EXPECT_EQ(chartFails, 1);
  // File name and status stand in one log entry, so the two failures of the same song, 404 for
  // audio and 503 for the chart, can be told apart.
  EXPECT_TRUE(engine::Log::Contains("song05.mp3: HTTP 404"));
  EXPECT_TRUE(engine::Log::Contains("SG005_N.json: HTTP 503"));
}

TEST_F(Loaders, AFailedConnectionIsNamedInTheLog) {
  engine::Settings::SetString("SongServerBase", "http://127.0.0.1:1/");  // nothing listens there
  Build();
  Outcome refused;
  Until(Load("SG006", refused));
  EXPECT_EQ(refused.fail, 1);
  EXPECT_TRUE(engine::Log::Contains("song06.mp3: Failed to connect")) << "the transfer's reason";
}

// A song file cut short but served whole (a complete answer of a damaged file) is refused once the
// chart being played says how long the song must last: never cached, a cached copy deleted, a copy in
// memory dropped.
TEST_F(Loaders, ACutSongIsRefusedAndNeverCached) {
  const std::string whole = FileText(kSongServer / "song05/song05.mp3");
  // Half the bytes still decode as a shorter song, as the preview load further down shows.
  // Decoding therefore cannot catch the cut; the comparison with MinLength does.
  const std::string cut = whole.substr(0, whole.size() / 2);
  Build();
  // The same info object is handed to the later loads, so setting MinLength here stands in for a
  // chart that has stated its length.
  std::shared_ptr<MusicClipInfo> info = mm().GetClipInfo("SG005");
  ASSERT_TRUE(info);

  // Downloaded cut: refused, nothing written.
  server.SetRule("/song05/song05.mp3", {LoopbackSongServer::Mode::Body, 200, cut});
  info->MinLength = 40;  // the generated chart's last event is past 45 s
  Outcome downloaded;
  Until(Load("SG005", downloaded));
  Settle();
  EXPECT_EQ(downloaded.fail, 1);
  EXPECT_EQ(downloaded.success, 0);
  EXPECT_TRUE(engine::Log::Contains("is cut"));
  EXPECT_FALSE(clips().HasClip("SG005"));
  EXPECT_TRUE(FolderFiles(data.path() / "Download/bgm").empty());
  EXPECT_TRUE(clips().playedMusicList.empty());

  // Found cut in the cache: deleted, and the next load fetches the whole file.
  fs::create_directories(data.path() / "Download/bgm");
  // Written after Build(), so the index does not know this file; the load finds it by its path.
  std::ofstream(Bgm("song05.mp3"), std::ios::binary) << cut;
  // The count must not move during the next load: the refusal then comes from the cached copy and
  // not from another cut download.
  const int requests = server.Requests("/song05/song05.mp3");
  Outcome cachedCut;
  Until(Load("SG005", cachedCut));
  EXPECT_EQ(cachedCut.fail, 1);
  EXPECT_FALSE(fs::exists(Bgm("song05.mp3")));
  EXPECT_EQ(server.Requests("/song05/song05.mp3"), requests);
  server.ClearRule("/song05/song05.mp3");
  Outcome fetched;
  Until(Load("SG005", fetched));
  Settle();
  EXPECT_EQ(fetched.success, 1);
  EXPECT_EQ(FileText(Bgm("song05.mp3")), whole);

  // In memory from an earlier load that asked no length (a preview), then asked for by a chart
  // longer than it: the clip and its cache file go.
  clips().Release("SG005");
  fs::remove(Bgm("song05.mp3"));
  clips().playedMusicList.clear();
  server.SetRule("/song05/song05.mp3", {LoopbackSongServer::Mode::Body, 200, cut});
  // Zero asks for no minimum, so the cut song is accepted, kept in memory and cached.
  info->MinLength = 0;
  Outcome preview;
  Until(Load("SG005", preview));
  EXPECT_EQ(preview.success, 1);
  info->MinLength = 40;
  Outcome play;
  Until(Load("SG005", play));
  Settle();
  EXPECT_EQ(play.fail, 1);
  EXPECT_FALSE(clips().HasClip("SG005"));
  EXPECT_FALSE(fs::exists(Bgm("song05.mp3")));
  EXPECT_TRUE(FolderFiles(data.path() / "Download/bgm").empty());
  EXPECT_TRUE(clips().playedMusicList.empty());
}

// Tests the limit of 20 cached songs by filling the index by hand, with creation times that are
// fixed and therefore give a known order of eviction.
class CacheLimit : public Loaders {
 protected:
  // A server song with a cache file of its own (or none), `age` seconds after a fixed moment.
  std::shared_ptr<MusicClipInfo> Entry(const std::string& id, int age, bool file = true) {
    // A higher `age` means a newer entry. It is used as the seconds of the time, so it must stay
    // below 60. The file's content is just the id, enough for tests that check whether it exists.
    MusicInfo song;
    song.musicId = id;
    song.levelId = 900;
    song.folderName = id;
    song.musicFile = id + ".mp3";
    song.coverFile = id + ".jpg";
    auto info = std::make_shared<MusicClipInfo>(song);
    info->CreateTime = engine::DateTime(2024, 3, 1, 12, 0, age, engine::DateTimeKind::Utc);
    if (file) {
      fs::create_directories(fs::path(info->CachePath).parent_path());
      std::ofstream(info->CachePath) << id;
    }
    return info;
  }
  // A song counts as in use when the selected level's entry in MusicList names it, so both are
  // set. Level 950 is apart from the 900 that Entry() gives.
  void InUse(const std::string& id, int level) {
    MusicInfo song;
    song.musicId = id;
    song.levelId = level;
    mm().MusicList[level] = song;
    engine::PlayerPrefs::SetInt("SelectedLevel", level);
  }
};

TEST_F(CacheLimit, EvictsTheOldestFileNotInUse) {
  Build();
  // 21 entries, Z100 oldest to Z120 newest, one over the limit. Z100 is in use, so the next
  // oldest, Z101, goes and Z102 moves up to second place.
  for (int i = 0; i < 21; ++i) clips().playedMusicList.push_back(Entry("Z" + std::to_string(100 + i), i));
  InUse("Z100", 950);
  clips().CheckPlayed();
  ASSERT_EQ(clips().playedMusicList.size(), 20u);
  EXPECT_EQ(clips().playedMusicList[0]->MusicId, "Z100") << "in use: stays";
  EXPECT_EQ(clips().playedMusicList[1]->MusicId, "Z102");
  EXPECT_FALSE(fs::exists(Bgm("Z101.mp3")));
  EXPECT_TRUE(fs::exists(Bgm("Z100.mp3")));
}

TEST_F(CacheLimit, EntriesThatCannotGoStayAndCount) {
  Build();
  // Of 22 entries just Y105 gets a file, and that song is in use. The other 21 have nothing to
  // delete, so nothing can be evicted and the index stays at 22, above its limit.
  for (int i = 0; i < 22; ++i) clips().playedMusicList.push_back(Entry("Y" + std::to_string(100 + i), i, i == 5));
  InUse("Y105", 950);
  clips().CheckPlayed();
  EXPECT_EQ(clips().playedMusicList.size(), 22u);
  EXPECT_TRUE(fs::exists(Bgm("Y105.mp3")));
}

TEST_F(CacheLimit, ADownloadBeyondTwentyFilesEvictsTheOldest) {
  Build();
  // Exactly full. The download makes 21 entries, so X100 goes, X101 becomes the first and SG010,
  // the newest, stands last.
  for (int i = 0; i < 20; ++i) clips().playedMusicList.push_back(Entry("X" + std::to_string(100 + i), i));
  Outcome served;
  Until(Load("SG010", served));
  Settle();
  EXPECT_EQ(served.success, 1);
  ASSERT_EQ(clips().playedMusicList.size(), 20u);
  EXPECT_EQ(clips().playedMusicList.back()->MusicId, "SG010");
  EXPECT_EQ(clips().playedMusicList.front()->MusicId, "X101");
  EXPECT_FALSE(fs::exists(Bgm("X100.mp3")));
  EXPECT_TRUE(fs::exists(Bgm("song10.mp3")));
}

TEST_F(CacheLimit, CachedFilesJoinTheIndexAtBuildOncePerSong) {
  fs::create_directories(data.path() / "Download/bgm");
  for (const char* file : {"song09.mp3", "song04.mp3", "song01.mp3"}) std::ofstream(Bgm(file)) << file;
  Build();
  std::vector<std::string> ids;
  for (const auto& e : clips().playedMusicList) ids.push_back(e->MusicId);
  ASSERT_EQ(ids.size(), 2u) << "song01 is a pack song and takes no part";
  EXPECT_NE(std::find(ids.begin(), ids.end(), "SG009"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "SG004"), ids.end());
  // Oldest first, which eviction relies on. Equality is allowed because the files are written so
  // close together that their times may match.
  EXPECT_LE(clips().playedMusicList[0]->CreateTime, clips().playedMusicList[1]->CreateTime);
  // Offering a song that is already in the index must not add it a second time.
  clips().CheckInfoFile(mm().GetClipInfo("SG009"));
  EXPECT_EQ(clips().playedMusicList.size(), 2u);
}

}  // namespace
