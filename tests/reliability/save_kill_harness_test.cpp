// The game saving its progress is killed with SIGKILL at random moments. A child process runs the
// game's own save paths without end — a settlement's best result, the local cloud save, a settlement
// mail in the mailbox file, a song file into the download cache, and last the plain "step" — and
// reports each step once all of it is saved. After each kill the next run reads everything back the
// way the game does and finds every reported step intact and no file half-written.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "InfoStructures/MusicModeInfo.h"
#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"
#include "View/Mail/MailManager.h"
#include "View/Music/SongCache.h"
#include "View/PianoGame/SettlementManager.h"
#include "engine/device/date_time.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "support/kill_round.h"
#include "support/temp_data_dir.h"

namespace fs = std::filesystem;
using engine::Engine;

namespace {

constexpr int kKills = 200;
constexpr int kLevels = 5;      // levels whose best results the steps raise in turn
constexpr int kCacheFiles = 3;  // cache files the steps rewrite in turn
constexpr size_t kMails = 6;    // the mailbox keeps the newest mails

int LevelOf(int step) { return 101 + step % kLevels; }
int StarsOf(int step) { return std::min(3, 1 + step / 20); }  // never less than before: bests only rise
std::string CloudText(int step) { return "{\"step\":" + std::to_string(step) + "}"; }
std::string CachePath(int file) {
  return engine::Device::persistentDataPath() + "/Download/fm/song" + std::to_string(file) + ".mp3";
}
// Every fourth file is large enough to take a while to write.
std::string CacheBytes(int step) {
  return "step " + std::to_string(step) + "\n" +
         std::string(step % 4 == 0 ? 256 * 1024 : 1000 + step, static_cast<char>('a' + step % 26));
}

void Settle(Engine& eng) {
  eng.workers().WaitIdle();
  eng.Step(1 / 60.0);
}

// Every run sees the same day: the mailbox orders mails by the day they were sent, so a run across
// midnight would put the newest mail first.
const engine::DateTime kToday(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);

// Opens the data folder as a start of the program does and reads the mailbox file.
bool Start(Engine& eng, const TempDataDir& data) {
  engine::WallClock::Fix(kToday);
  if (!engine::Device::Configure({data.path(), data.settingsFile()}) || !engine::Prefs::Open()) return false;
  MailManager::InitMails();
  for (int i = 0; i < 100 && MailManager::Loading(); ++i) Settle(eng);
  return !MailManager::Loading();
}

// One step of saving: the game's save paths in turn, and last the plain "step" that marks it complete.
// `reached(phase)` runs before each of them, so a kill can be aimed into any one.
bool SaveStep(
    Engine& eng, int i, const std::function<void(int)>& reached = [](int) {}) {
  reached(0);
  MusicModeInfo level(1, 0);
  level.SetId(LevelOf(i));
  SettlementManager::SaveBest(level, i + 1, StarsOf(i), i % 3);
  reached(1);
  Kovrin::LocalHostCloudArchiveServer::Instance()->SetData("progress", i, CloudText(i));
  reached(2);
  // A step cut short after its mail is resumed without posting that mail twice.
  if (MailManager::Mails().empty() || MailManager::Mails().back().chapterId != i)
    MailManager::SaveAlbumSettlementMail(3, i, std::to_string(i), {}, kToday.Date());
  while (MailManager::Mails().size() > kMails) {
    MailManager::Mails().erase(MailManager::Mails().begin());
    MailManager::SaveNow(false);
  }
  reached(3);
  SongCache::SaveAsync(CachePath(i % kCacheFiles), CacheBytes(i));
  Settle(eng);
  reached(4);
  return engine::PlayerPrefs::SetInt("step", i);
}

// Reports through the pipe are step * 8 + phase; phase 7 says the step is saved.
constexpr int kSaved = 7;

// The child: saves step after step and reports its progress through the pipe.
[[noreturn]] void Writer(const TempDataDir& data, int report) {
  Engine eng;
  if (!Start(eng, data)) _exit(5);
  Kovrin::LocalHostCloudArchiveServer::Instance()->StartServer(30);
  auto send = [report](int code) {
    if (write(report, &code, sizeof code) != sizeof code) _exit(6);
  };
  for (int i = engine::PlayerPrefs::GetInt("step", -1) + 1;; ++i) {
    if (!SaveStep(eng, i, [&](int phase) { send(i * 8 + phase); })) _exit(7);
    send(i * 8 + kSaved);
  }
}

// The last step at or before `stored` that `matches`, or -1.
template <typename F>
int LastStep(int stored, F matches) {
  for (int s = stored; s >= 0; --s)
    if (matches(s)) return s;
  return -1;
}

// Reads everything back as the next run of the game does; `stored` is the step the preference store
// holds, and the step after it may have been saved in part.
void CheckRestart(const TempDataDir& data, int reported, int round) {
  SCOPED_TRACE("round " + std::to_string(round));
  Engine eng;
  engine::Log::Clear();
  ASSERT_TRUE(Start(eng, data));
  EXPECT_FALSE(engine::Log::Contains("damaged"));
  EXPECT_FALSE(engine::Log::Contains("not a list of mails"));
  int stored = engine::PlayerPrefs::GetInt("step", -1);
  ASSERT_GE(stored, reported) << "a step reported saved was lost";
  ASSERT_LE(stored, reported + 1);
  int next = stored + 1;
  if (stored < 0) {
    engine::Prefs::Close();  // a connection must not cross fork()
    return;
  }

  // Settlement: each level's best result is that of its last step.
  for (int l = 0; l < kLevels; ++l) {
    int last = LastStep(stored, [&](int s) { return LevelOf(s) == 101 + l; });
    MusicModeInfo level(1, 0);
    level.SetId(101 + l);
    bool ok = last < 0 ? level.score() == 0 : level.score() == last + 1 && level.stars() == StarsOf(last);
    if (LevelOf(next) == 101 + l) ok |= level.score() == next + 1;
    EXPECT_TRUE(ok) << "level " << 101 + l << " best " << level.score() << ", stored step " << stored;
  }

  // Cloud save.
  auto* cloud = Kovrin::LocalHostCloudArchiveServer::Instance();
  cloud->StartServer(30);
  Kovrin::CloudArchiveGetDateResult got;
  cloud->GetData(
      "progress", [&](const Kovrin::CloudArchiveGetDateResult& r) { got = r; }, nullptr);
  EXPECT_TRUE(got.Version == stored || got.Version == next) << "cloud save version " << got.Version;
  EXPECT_EQ(got.Content, CloudText(static_cast<int>(got.Version)));

  // Mailbox: the newest mails, one per step in order, up to the stored step or the one after it.
  std::vector<int> chapters;
  for (const Mail& m : MailManager::Mails()) chapters.push_back(m.chapterId);
  ASSERT_FALSE(chapters.empty());
  EXPECT_TRUE(chapters.back() == stored || chapters.back() == next) << "newest mail " << chapters.back();
  EXPECT_LE(chapters.size(), kMails + 1);
  EXPECT_GE(chapters.size(), std::min<size_t>(kMails, static_cast<size_t>(stored) + 1));
  for (size_t k = 1; k < chapters.size(); ++k) EXPECT_EQ(chapters[k], chapters[k - 1] + 1) << "mail " << k;

  // Song cache: each file whole, from its last step.
  for (int f = 0; f < kCacheFiles; ++f) {
    int last = LastStep(stored, [&](int s) { return s % kCacheFiles == f; });
    auto bytes = engine::ReadWholeFile(CachePath(f));
    bool ok = last < 0 ? !bytes : bytes && *bytes == CacheBytes(last);
    if (next % kCacheFiles == f) ok |= bytes && *bytes == CacheBytes(next);
    EXPECT_TRUE(ok) << "cache file " << f << " holds " << (bytes ? bytes->substr(0, 12) : "nothing") << ", stored step "
                    << stored;
  }
  engine::Prefs::Close();  // a connection must not cross fork()
}

}  // namespace

TEST(SaveKillHarness, RandomKillsWhileTheGameSavesLoseNothingReported) {
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 60);

  std::unique_ptr<TempDataDir> data;
  {
    Engine eng;
    data = std::make_unique<TempDataDir>();
    engine::Prefs::Close();
  }
  engine::Log::SetEcho(false);
  int reported = -1;  // the last step any writer reported saved
  for (int round = 0; round < kKills && !testing::Test::HasFailure(); ++round) {
    auto seen = [&](int code) {
      if (code % 8 == kSaved) reported = code / 8;
    };
    ASSERT_TRUE(killtest::KillRound([&](int fd) { Writer(*data, fd); }, reportsBeforeKill(rng), seen, 20'000));
    CheckRestart(*data, reported, round);
  }
  engine::Log::SetEcho(true);
  EXPECT_GT(reported, kKills);  // the writers got well into their work

  // After a few more saves of every file, nothing of a kept-aside damaged file and no half-written
  // file is left.
  Engine eng;
  ASSERT_TRUE(Start(eng, *data));
  Kovrin::LocalHostCloudArchiveServer::Instance()->StartServer(30);
  for (int i = reported + 2; i < reported + 2 + kCacheFiles; ++i) ASSERT_TRUE(SaveStep(eng, i));
  std::set<std::string> halfWritten;
  for (const auto& e : fs::recursive_directory_iterator(data->path())) {
    std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    if (name.find(".new-") != std::string::npos || name[0] == '.') halfWritten.insert(name);
  }
  EXPECT_TRUE(halfWritten.empty()) << halfWritten.size() << " such as " << *halfWritten.begin();
  engine::Prefs::Close();
}
