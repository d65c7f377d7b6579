/*
 * Both methods build their key in one helper, so they address the same player-prefs entry; Get may
 * write that entry before it reads it.
 */
#include "View/Music/AlbumUnlock.h"

#include <string>

#include "engine/prefs/player_prefs.h"

namespace {
std::string Key(int albumId) { return std::to_string(albumId) + "_Unlock"; }
}  // namespace

bool AlbumUnlock::Get(int albumId) {
  if (albumId == 101 && !engine::PlayerPrefs::GetBool(Key(albumId))) engine::PlayerPrefs::SetBool(Key(albumId), true);
  return engine::PlayerPrefs::GetBool(Key(albumId));
}

void AlbumUnlock::Set(int albumId, bool value) { engine::PlayerPrefs::SetBool(Key(albumId), value); }
