/*
 * Ties one PrefsStore to the current engine: the first call to Store() loads the key, opens the
 * database and registers a flush for when the app is paused. The state is an engine service, so an
 * engine must be current.
 */
#include "engine/prefs/prefs.h"

#include <sodium.h>

#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs_key.h"

namespace engine {

Prefs::State& Prefs::S() { return Engine::Current()->Service<State>(); }

bool Prefs::Open() {
  State& s = S();
  s.store.Close();
  // Set before the outcome is known, so a failed open is not tried again, and logged again, on
  // each Store() call. Close clears it.
  s.attempted = true;
  if (!s.pauseHooked) {
    s.pauseHooked = true;
    // Going to the background may be the last chance to reach the disk.
    Device::AddPauseListener([](bool paused) {
      if (paused)
        if (auto* st = Engine::Current()->FindService<State>(); st && st->store.isOpen()) st->store.Save();
    });
  }
  std::filesystem::path dir = Device::persistentDataPath();
  std::string error;
  auto key = LoadPrefsKey(dir, &error);
  bool ok = key && s.store.Open(dir, *key, &error);
  // The store has taken the key by now, so this copy is wiped whether or not the open succeeded.
  if (key) sodium_memzero(key->data(), key->size());
  if (!ok) Log::Error(error + "; preferences will not be saved");
  return ok;
}

void Prefs::Close() {
  State& s = S();
  s.store.Close();
  s.attempted = false;
}

bool Prefs::IsOpen() { return S().store.isOpen(); }

PrefsStore& Prefs::Store() {
  State& s = S();
  if (!s.attempted) Open();
  return s.store;
}

}  // namespace engine
