#pragma once
// The services the song lists stand on, started in a test scene: wallet, audio, play manager and the
// catalogue built from the authored tables (every album shown).
#include <gtest/gtest.h>

#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"

namespace viewtest {

// Fails the test (fatally) when the catalogue is not ready within 100 frames.
template <class Scene>
void StartSongServices(Scene& scene) {
  engine::Log::SetEcho(false);
  Currency::Init();
  AudioManager::Init();
  PianoGameManager::Init();
  engine::SecurePrefs::SetString("AALabel", "All");
  MusicManager::Init();
  for (int i = 0; i < 100 && !MusicManager::Instance().musicInfoSuccess; ++i) scene.Step();
  ASSERT_TRUE(MusicManager::Instance().musicInfoSuccess);
}

}  // namespace viewtest
