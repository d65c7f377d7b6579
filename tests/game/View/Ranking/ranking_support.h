#pragma once
// A scene with the song catalogue, the mailbox and a folder store beside the data folder, for the
// leaderboard service's tests; helpers that put gzip boards into the store or the cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdditionalFunctions/StaticUtlis.h"
#include "View/Mail/MailManager.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/date_time.h"
#include "engine/net/gzip.h"
#include "engine/prefs/secure_prefs.h"
#include "game/support/song_services.h"
#include "game/support/view_scene.h"

namespace rankingtest {

using namespace QuillmereBillboard;

inline void WriteGzip(const std::filesystem::path& file, const std::string& json) {
  std::filesystem::create_directories(file.parent_path());
  auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
}

// A board in the cache, as if fetched now.
inline void CacheBoard(const std::string& file, const std::string& json) {
  WriteGzip(file, json);
  RankingManager::NoteBoardFetched(file);
}

inline LevelBillboardData LevelRow(const std::string& id, int points, int stars = 3) {
  LevelBillboardData r;
  r.userInfo->UserID = id;
  r.userInfo->UserName = id;
  r.userInfo->Head = "8002";
  r.userInfo->Country = "FR";
  r.SongInfo->Point = points;
  r.SongInfo->Stars = stars;
  return r;
}

inline AlbumBillboardData AlbumRow(const std::string& id, int points) {
  AlbumBillboardData r;
  r.userInfo->UserID = id;
  r.userInfo->UserName = id;
  r.albumInfo->Point = points;
  return r;
}

struct RankingScene : viewtest::ViewScene {
  explicit RankingScene(engine::DateTime now = engine::DateTime(2024, 3, 6, 10, 0, 0, engine::DateTimeKind::Utc)) {
    engine::WallClock::Fix(now);
    viewtest::StartSongServices(*this);
    MailManager::InitMails();
    Settle();
  }
  ~RankingScene() { engine::WallClock::Release(); }
  // Moves the shared clock (its base plus the engine's real time) on to `utc` in one frame.
  void AdvanceTo(engine::DateTime utc) { eng.Step((utc - StaticUtlis::UtcNow()).TotalSeconds()); }
  std::filesystem::path store() const { return data.path().parent_path() / "data-store"; }
  std::string cache(const char* list, int id, const char* period, const char* week) const {
    return data.path().string() + "/" + list + "/" + std::to_string(id) + "/" + period + "/" + week + "/billboard";
  }
  // Frames until the workers are idle and nothing more comes back.
  void Settle() {
    for (int i = 0; i < 50; ++i) {
      eng.workers().WaitIdle();
      if (eng.mainQueue().Drain() == 0) break;
    }
    Step();
  }
  // A level with a hard mode, its hard mode unlocked and these results stored.
  MusicModeInfo Hard(int level, int score, int weekPoint, int stars = 3) {
    auto& info = MusicManager::Instance().MusicList.at(level);
    EXPECT_TRUE(info.hardMode) << level;
    MusicModeInfo hard = *info.hardMode;
    hard.SetUnlock(true);
    hard.SetScore(score);
    hard.SetStars(stars);
    hard.SetWeekPoint(weekPoint);
    hard.SetWeekStars(stars);
    return hard;
  }
};

}  // namespace rankingtest
