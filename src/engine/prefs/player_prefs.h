#pragma once
#include "engine/prefs/kind_prefs.h"

namespace engine {

// The plain preference store.
class PlayerPrefs : public KindPrefs<PrefsKind::Plain> {};

}  // namespace engine
