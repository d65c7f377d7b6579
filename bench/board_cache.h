// A song's leaderboard of this week as a download leaves it in the cache: 100 players' rows, gzip
// JSON, with the time it was fetched; the player's hard-mode record of the song unlocked with
// points of this week, so the player's row is placed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "View/Music/MusicManager.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/device.h"
#include "engine/net/gzip.h"

namespace benchsetup {

// False when the catalogue has no such song with a hard mode.
inline bool CacheSongBoard(int level) {
  using namespace QuillmereBillboard;
  auto it = MusicManager::Instance().MusicList.find(level);
  if (it == MusicManager::Instance().MusicList.end() || !it->second.hardMode) return false;
  MusicModeInfo hard = *it->second.hardMode;
  hard.SetUnlock(true);
  hard.SetWeekPoint(1234);
  LevelBillboard b;
  for (int i = 0; i < 100; ++i) {
    LevelBillboardData row;
    row.userInfo->UserID = "player-" + std::to_string(i);
    row.userInfo->UserName = "Player " + std::to_string(i);
    row.userInfo->Country = "DE";
    row.userInfo->Head = "8003";
    row.SongInfo->Point = 5000 - i * 40;
    row.SongInfo->Stars = 3;
    b.Billboard.push_back(row);
  }
  const std::string board =
      engine::Device::persistentDataPath() + "/singleRankingList/" + std::to_string(level) + "/Week/ThisWeek/billboard";
  std::filesystem::create_directories(std::filesystem::path(board).parent_path());
  const std::string json = ToJson(b);
  auto gz = engine::Gzip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
  std::ofstream(board, std::ios::binary)
      .write(reinterpret_cast<const char*>(gz.data()), static_cast<std::streamsize>(gz.size()));
  RankingManager::NoteBoardFetched(board);
  return true;
}

}  // namespace benchsetup
