#include "View/Music/MusicManager.h"

#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

MusicManager& MusicManager::Instance() { return engine::Engine::Current()->Service<MusicManager>(); }

std::string MusicManager::AALabel() { return engine::SecurePrefs::GetString("AALabel", "All"); }
