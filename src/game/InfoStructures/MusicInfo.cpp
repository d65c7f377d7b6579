/*
 * Song-level queries and unlocking that rest on the normal-mode record and the album
 * configuration; an absent normal record reads as not cleared.
 */
#include "InfoStructures/MusicInfo.h"

#include <algorithm>
#include <cctype>

#include "Config/PianoAlbumConfig.h"
#include "View/Music/AlbumUnlock.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool MusicInfo::clear() const { return modeInfo && modeInfo->score() > 1; }

void MusicInfo::Unlock(bool /*unlockHard*/) {
  if (modeInfo) modeInfo->SetUnlock(true);
  // Level 301 leaves remainder 1 and gives album 103; an album without a configuration is skipped.
  if (levelId % 100 == 1) {
    const int album = levelId / 100 + 100;
    if (PianoAlbumConfig::GetConfig(album)) AlbumUnlock::Set(album, true);
  }
}

bool MusicInfo::Contain(const std::string& text) const {
  // An empty text is found at position 0, so it matches every song.
  const std::string needle = Lower(text);
  return Lower(musicName).find(needle) != std::string::npos || Lower(singerName).find(needle) != std::string::npos;
}
