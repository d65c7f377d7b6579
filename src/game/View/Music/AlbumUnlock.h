#pragma once

// The album's unlock flag, the plain "{album}_Unlock" (album 101 is stored as unlocked when read).
struct AlbumUnlock {
  static bool Get(int albumId);
  static void Set(int albumId, bool value);
};
